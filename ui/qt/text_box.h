#pragma once

#include <QPlainTextEdit>

namespace antropo {

// The read-only explanatory text; its focus shows as an outline.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;
    void setFocusCueColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QColor cue_;
};

}  // namespace antropo
