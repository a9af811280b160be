#pragma once

#include <QColor>

class QWidget;

namespace antropo {

// The keyboard focus drawn as an outline inside a surface's edge, wide
// enough to be seen at a glance; Fusion's own cues are too faint for that.
void paintFocusCue(QWidget* surface, const QColor& colour);

}  // namespace antropo
