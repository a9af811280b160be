// The toolkit's floor: a Qt window of the program's size and colour with one
// line of Cyrillic in the program's font, so font loading counts here too.
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setFixedSize(461, 352);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    QLabel label(QStringLiteral("Физическо равитие - ръст и тегло"), &window);
    label.setGeometry(64, 0, 305, 25);
    window.show();
    return QApplication::exec();
}
