#include "option_button.h"

#include <QKeyEvent>

#include "focus_cue.h"

namespace antropo {

void OptionButton::setFocusCueColour(const QColor& colour) {
    cue_ = colour;
    update();
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: emit arrowPressed(+1); return;
        case Qt::Key_Up:
        case Qt::Key_Left: emit arrowPressed(-1); return;
        default: QRadioButton::keyPressEvent(event);
    }
}

void OptionButton::paintEvent(QPaintEvent* event) {
    QRadioButton::paintEvent(event);
    if (hasFocus()) paintFocusCue(this, cue_);
}

}  // namespace antropo
