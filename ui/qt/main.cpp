#include <QApplication>
#include <QStyleFactory>

#include "compositor_decoration.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    antropo::leaveTitleBarToWindow();
    QApplication app(argc, argv);
    // Docks, task switchers and the Wayland compositor match the window to
    // its launcher, and so show the program's own name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ANTROPO_APP_ID));
    // On X11 the platform plugin is loaded by now and the window needs no
    // other: its only pictures are Qt's built-in PNGs. Without this, the first
    // group box makes Qt load every image-format plugin just to read one of
    // them. A Wayland platform still has to load its shell integration and
    // its window decorations when the window is first shown.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QCoreApplication::setLibraryPaths({});
    // One look on every desktop, as the window was designed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    antropo::MainWindow window;
    window.showCentred();
    return QApplication::exec();
}
