#include "text_box.h"

#include "colour_scheme.h"
#include "qt_translation.h"

namespace antropo {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    const int band = layout::kFocusCueWidth + 2;  // the outline, and room to keep it clear of the rows
    setViewportMargins(band, band, band, band);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// The context menu is the only place Qt's own texts show; its translation is
// loaded the first time it is asked for, not at every start.
void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    loadQtTranslation();
    QPlainTextEdit::contextMenuEvent(event);
}

}  // namespace antropo
