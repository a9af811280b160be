#pragma once

#include <QPlainTextEdit>

namespace antropo {

class FocusOutline;

// The read-only explanatory text; its focus shows as an outline.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    void setFocusCueColour(const QColor& colour);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FocusOutline* outline_;
};

}  // namespace antropo
