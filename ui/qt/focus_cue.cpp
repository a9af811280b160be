/*
 * Builds the outline from four filled strips that overlap at the corners, where a translucent
 * colour would be laid twice.
 */
#include "focus_cue.h"

#include <QPainter>
#include <QWidget>

#include "colour_scheme.h"

namespace antropo {

// Call during the surface's own paint event; Qt widgets accept a painter only then.
void paintFocusCue(QWidget* surface, const QColor& colour) {
    QPainter painter(surface);
    const int w = layout::kFocusCueWidth;
    const QRect r = surface->rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    // bottom() is the last row inside, hence + 1: height 20 and w 3 give rows 17 to 19.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

}  // namespace antropo
