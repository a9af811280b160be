#pragma once

#include <windows.h>

namespace antropo {

// Draws the keyboard focus as an outline inside the control's client edge,
// in the colour *colour and the width *width hold at paint time (the caller keeps it current
// with the colour scheme); Windows' own dotted rectangle is too faint to
// be seen at a glance.
void outlineFocus(HWND control, const COLORREF* colour, const int* width);

}  // namespace antropo
