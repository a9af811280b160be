#include "frame_accessible.h"

#include <QAccessibleWidget>
#include <QGroupBox>

namespace antropo {

QAccessibleInterface* frameAccessible(const QString& className, QObject* object) {
    auto* frame = qobject_cast<QGroupBox*>(object);
    if (!frame || className != QLatin1String("QGroupBox")) return nullptr;
    // A filler is presented through what it holds: the options keep the
    // frame's word as their group's name, and the frame adds nothing.
    return new QAccessibleWidget(frame, QAccessible::Client);
}

}  // namespace antropo
