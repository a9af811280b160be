#include <QApplication>
#include <QStyleFactory>

#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The platform plugin is loaded by now and the window needs no other: its
    // only pictures are Qt's built-in PNGs. Without this, the first group box
    // makes Qt load every image-format plugin just to read one of them.
    QCoreApplication::setLibraryPaths({});
    // One look on every desktop, as the window was designed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    antropo::MainWindow window;
    window.showCentred();
    return QApplication::exec();
}
