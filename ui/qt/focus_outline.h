#pragma once

#include <QFocusFrame>

namespace antropo {

// The keyboard focus of one control, drawn as an outline wide enough to be
// seen at a glance (Fusion's own cues are too faint for that): round the
// viewport of a scrolling control, in the band the control leaves for it
// between its frame and its rows, a pixel clear of them, and inside the edge
// of any other. One
// event filter on the control follows its focus, size and colours; the
// control itself knows nothing of it.
//
// The outline's colours are chosen from the pixels it lies between, just
// outside and just inside it, as the screen shows them without it: a frame
// line, a scroll bar, a selected row or a fill, whatever the style and the
// desktop's colour scheme make of them.
//
// A focus frame, so assistive technology does not count it among the
// control's parts; drawn by a child that does not scroll, so a scroll does
// not leave an old edge of it as a line through the content.
class FocusOutline : public QFocusFrame {
    Q_OBJECT

public:
    explicit FocusOutline(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect area() const;
    int widthFor(bool twoColours) const;
    void follow();
    void chooseColours();

    QWidget* control_;
    QColor outer_, inner_;
    bool sampling_ = false;
};

}  // namespace antropo
