#include "focus_outline.h"

#include <QAbstractScrollArea>

#include "focus_cue.h"

namespace antropo {

FocusOutline::FocusOutline(QAbstractScrollArea* area) : QFocusFrame(area), area_(area) { hide(); }

void FocusOutline::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void FocusOutline::follow() {
    setGeometry(area_->viewport()->geometry());
    setVisible(area_->hasFocus());
    raise();
}

void FocusOutline::paintEvent(QPaintEvent*) { paintFocusCue(this, colour_); }

}  // namespace antropo
