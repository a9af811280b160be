#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace antropo {

// The window's own title bar, where no one else draws one: the window's
// title and a close button, nothing else, since the window has one size.
// Dragging it moves the window; a double click does nothing.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 24;      // pixels at 96 dpi
    static constexpr int kButtonSize = 20;  // the close button, square, at the right end

    explicit TitleStrip(QWidget* window);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColours();
    void placeParts();

    QLabel* title_ = nullptr;
    QAbstractButton* close_ = nullptr;
};

}  // namespace antropo
