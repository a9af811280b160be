#include <QApplication>
#include <QStyleFactory>

#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One look on every desktop, as the window was designed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    antropo::MainWindow window;
    window.showCentred();
    return QApplication::exec();
}
