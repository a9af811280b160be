#include "option_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "colour_scheme.h"
#include "reader_look.h"

namespace antropo {

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
}

void OptionButton::mousePressEvent(QMouseEvent* event) {
    ReaderLook::instance().press();
    QRadioButton::mousePressEvent(event);
}

// The click is made as the button comes up, unless a screen reader is still
// to look under the pointer at the press: then the option comes up unchosen
// and is chosen, and takes the focus, once the reader has looked.
void OptionButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicks = event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
    if (!clicks || !ReaderLook::instance().mustWait()) {
        QRadioButton::mouseReleaseEvent(event);
        return;
    }
    setDown(false);
    QRadioButton::mouseReleaseEvent(event);
    ReaderLook::instance().waitThen([option = QPointer<OptionButton>(this)] {
        if (option) option->click();
    });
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

// The indicator moved clear of the outline inside the edge, with a pixel of
// the fill between them; the label stays where the style puts it, which
// leaves it clear of the outline too.
void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this)
                         .translated(layout::kFocusCueWidth + 1, 0);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    painter.drawControl(QStyle::CE_RadioButtonLabel, label);
}

}  // namespace antropo
