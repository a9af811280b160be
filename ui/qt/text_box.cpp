#include "text_box.h"

#include "focus_outline.h"
#include "qt_translation.h"

namespace antropo {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent), outline_(new FocusOutline(this)) {}

void TextBox::setFocusCueColour(const QColor& colour) { outline_->setColour(colour); }

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    outline_->follow();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    outline_->follow();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    outline_->follow();
}

// The context menu is the only place Qt's own texts show; its translation is
// loaded the first time it is asked for, not at every start.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    loadQtTranslation();
    QPlainTextEdit::contextMenuEvent(event);
}

}  // namespace antropo
