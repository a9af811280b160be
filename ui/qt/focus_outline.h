#pragma once

#include <QFocusFrame>

class QAbstractScrollArea;

namespace antropo {

// The focus outline of a scrolling control, drawn over its viewport by a
// child of the control that does not scroll. Drawn in the viewport itself,
// a scroll would move the outline's pixels with the content, leaving an old
// edge as a line through it. A focus frame, so assistive technology does
// not count it among the control's parts.
class FocusOutline : public QFocusFrame {
    Q_OBJECT

public:
    explicit FocusOutline(QAbstractScrollArea* area);
    void setColour(const QColor& colour);
    // Over the viewport, shown while the control has the focus.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractScrollArea* area_;
    QColor colour_;
};

}  // namespace antropo
