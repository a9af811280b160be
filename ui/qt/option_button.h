#pragma once

#include <QRadioButton>

namespace antropo {

// An option of a frame. Every arrow key asks to move to the frame's other
// option, as in a Windows dialog box, where Up and Down work as well as
// Left and Right; the window decides where that is. The focus shows as an
// outline in the colour the window gives.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    void setFocusCueColour(const QColor& colour);

signals:
    // +1 for Down and Right, -1 for Up and Left.
    void arrowPressed(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor cue_;
};

}  // namespace antropo
