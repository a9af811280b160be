#include "focus_outline.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <vector>

#include "colour_scheme.h"

namespace antropo {
namespace {

constexpr int kWidth = layout::kFocusCueWidth;
// Round a viewport the outline keeps clear of it: rows and lines of text run
// up to the viewport's edge, and what touches the outline on its inner side
// is then the control's own fill. The band has room for an outline of two
// colours, whose inner ring must still be the full width.
constexpr int kBand = kWidth + 2;

layout::Rgb rgb(QRgb c) {
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))};
}

// The distinct colours of the one-pixel ring `inset` pixels inside the image's edge.
std::vector<layout::Rgb> ringColours(const QImage& image, int inset) {
    QSet<QRgb> seen;
    const int left = inset, top = inset, right = image.width() - 1 - inset, bottom = image.height() - 1 - inset;
    for (int x = left; x <= right; ++x) seen << image.pixel(x, top) << image.pixel(x, bottom);
    for (int y = top; y <= bottom; ++y) seen << image.pixel(left, y) << image.pixel(right, y);
    std::vector<layout::Rgb> colours;
    for (QRgb c : seen) colours.push_back(rgb(c));
    return colours;
}

void fillRing(QPainter& painter, const QRect& r, const QColor& colour) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

}  // namespace

FocusOutline::FocusOutline(QWidget* control) : QFocusFrame(control), control_(control) {
    hide();
    control->installEventFilter(this);
}

QRect FocusOutline::area() const {
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(control_))
        return scrolling->viewport()->geometry().adjusted(-kBand, -kBand, kBand, kBand);
    return control_->rect();
}

bool FocusOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show: follow(); break;
            // The colours round the outline change with the scheme, and a
            // column's selected row takes another fill with the focus.
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
                if (isVisible()) chooseColours();
                break;
            default: break;
        }
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusOutline::follow() {
    setGeometry(area());
    const bool shown = control_->hasFocus();
    if (shown) chooseColours();
    setVisible(shown);
    raise();
}

// The screen as it is without the outline, one pixel beyond the outline on
// each side: its edge ring is what lies just outside, the ring inside the
// outline's width what lies just inside.
void FocusOutline::chooseColours() {
    QWidget* top = window();
    const QRect around = area().adjusted(-1, -1, 1, 1).translated(control_->mapTo(top, QPoint(0, 0)));
    QImage shot(around.size(), QImage::Format_RGB32);
    shot.fill(Qt::black);
    sampling_ = true;
    top->render(&shot, QPoint(), QRegion(around));
    sampling_ = false;
    const std::vector<layout::Rgb> outside = ringColours(shot, 0);
    const std::vector<layout::Rgb> inside = ringColours(shot, widthFor(false) + 1);
    const layout::FocusCue cue = layout::focusCue({outside}, {inside});
    outer_ = QColor(cue.outer.red, cue.outer.green, cue.outer.blue);
    inner_ = QColor(cue.inner.red, cue.inner.green, cue.inner.blue);
    update();
}

// Where the outline takes two colours, the outer one is a ring of its own
// outside the full width of the inner one, so that the part that changes by
// 3:1 when the focus comes is as wide as a one-colour outline. Inside the
// edge of a control that does not scroll there is no room for it, and the
// two colours share the width.
int FocusOutline::widthFor(bool twoColours) const {
    return twoColours && qobject_cast<QAbstractScrollArea*>(control_) ? kWidth + 1 : kWidth;
}

void FocusOutline::paintEvent(QPaintEvent*) {
    if (sampling_) return;
    QPainter painter(this);
    const QRect r = rect();  // round a viewport, the rings next to it are left to the control's fill
    const bool two = outer_ != inner_;
    const int width = widthFor(two), outerWidth = two ? std::max(1, width - kWidth) : 0;
    for (int ring = 0; ring < width; ++ring)
        fillRing(painter, r.adjusted(ring, ring, -ring, -ring), ring < outerWidth ? outer_ : inner_);
}

}  // namespace antropo
