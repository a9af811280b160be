#pragma once

#include <QRadioButton>

namespace antropo {

// An option of a frame. Every arrow key asks to move to the frame's other
// option, as in a Windows dialog box, where Up and Down work as well as
// Left and Right; the window decides where that is. Its focus is not drawn
// over its label: the style would tint the label with a translucent
// highlight, and the text would no longer read at 4.5:1 on its fill; the
// outline round it shows the focus instead. A click gives it the focus only
// once the click has made its choice, so that a screen reader, told of the
// focus, reads the answer the click has made, and reads it once; where the
// reader looks under the pointer, only once it has looked.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(const QString& text, QWidget* parent = nullptr);

signals:
    // +1 for Down and Right, -1 for Up and Left.
    void arrowPressed(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace antropo
