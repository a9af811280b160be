#pragma once

#include <QPlainTextEdit>

namespace antropo {

// The read-only explanatory text, with room round its viewport for the
// focus outline.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace antropo
