#include "window_accessible.h"

#include <QAccessibleWidget>

#include "main_window.h"
#include "reader_look.h"

namespace antropo {

namespace {

// A reader looking under the pointer walks the window's children from the
// first; those walks are how the window knows the reader has looked.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessibleInterface* child(int index) const override {
        ReaderLook::instance().childAsked(index, childCount());
        return QAccessibleWidget::child(index);
    }
};

}  // namespace

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    auto* window = qobject_cast<MainWindow*>(object);
    if (!window || className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
    // A window's name is its title unless it is given another.
    return new WindowAccessible(window);
}

}  // namespace antropo
