#include "title_strip.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "colour_scheme.h"
#include "qt_colours.h"

namespace antropo {
namespace {

constexpr int kMargin = (TitleStrip::kHeight - TitleStrip::kButtonSize) / 2;

// An outlined square with a cross, in the strip's text colour: a button for
// the mouse and for touch, never in the Tab order (no title bar's button is).
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Затвори"));
        setToolTip(accessibleName());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor ink = palette().color(QPalette::WindowText);
        if (isDown()) painter.fillRect(rect(), palette().color(QPalette::Mid));
        painter.setPen(ink);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(QPen(ink, 2));
        const QRect cross = rect().adjusted(6, 6, -6, -6);
        painter.drawLine(cross.topLeft(), cross.bottomRight() + QPoint(1, 1));
        painter.drawLine(cross.bottomLeft() + QPoint(0, 1), cross.topRight() + QPoint(1, 0));
    }
};

}  // namespace

TitleStrip::TitleStrip(QWidget* window) : QWidget(window) {
    title_ = new QLabel(this);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    title_->setAccessibleName(window->windowTitle());
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    close_ = new CloseButton(this);
    connect(close_, &QAbstractButton::clicked, window, &QWidget::close);
    setGeometry(0, 0, window->width(), kHeight);
    placeParts();
    applyColours();
}

// The title from the left, the close button at the right end, however wide
// the surface the strip spans.
void TitleStrip::placeParts() {
    const QRect titleRect(kMargin * 3, 0, width() - kButtonSize - kMargin * 5, kHeight);
    title_->setGeometry(titleRect);
    title_->setText(fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, titleRect.width()));
    close_->setGeometry(width() - kMargin - kButtonSize, kMargin, kButtonSize, kButtonSize);
}

void TitleStrip::resizeEvent(QResizeEvent*) { placeParts(); }

// The desktop's own colours, as a title bar would have them; the window's
// fixed fills are for the form below.
void TitleStrip::applyColours() {
    const QPalette desktop = QGuiApplication::palette();
    const layout::Rgb fill = rgb(desktop.color(QPalette::Window));
    QPalette p = palette();
    p.setColor(QPalette::Window, qColor(fill));
    p.setColor(QPalette::WindowText, qColor(layout::readableText(fill, rgb(desktop.color(QPalette::WindowText)))));
    p.setColor(QPalette::Mid, desktop.color(QPalette::Mid));
    setPalette(p);
    setAutoFillBackground(true);
}

void TitleStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) applyColours();
    QWidget::changeEvent(event);
}

void TitleStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
    event->accept();
}

// A title bar's double click maximises; this window has one size.
void TitleStrip::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace antropo
