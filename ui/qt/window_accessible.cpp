#include "window_accessible.h"

#include <QAccessibleWidget>

#include "main_window.h"

namespace antropo {

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    auto* window = qobject_cast<MainWindow*>(object);
    if (!window || className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
    // A window's name is its title unless it is given another.
    return new QAccessibleWidget(window, QAccessible::Window);
}

}  // namespace antropo
