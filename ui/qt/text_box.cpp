#include "text_box.h"

#include "focus_cue.h"
#include "qt_translation.h"

namespace antropo {

void TextBox::setFocusCueColour(const QColor& colour) {
    cue_ = colour;
    viewport()->update();
}

void TextBox::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (hasFocus()) paintFocusCue(viewport(), cue_);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

// The context menu is the only place Qt's own texts show; its translation is
// loaded the first time it is asked for, not at every start.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    loadQtTranslation();
    QPlainTextEdit::contextMenuEvent(event);
}

}  // namespace antropo
