#include "option_button.h"

#include <QKeyEvent>

#include "focus_cue.h"

namespace antropo {

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
}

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
