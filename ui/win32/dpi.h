#pragma once

#include <windows.h>

namespace antropo {

// The DPI the window is shown at: its monitor's under per-monitor awareness
// (Windows 10 1607 and later), the system's before that.
int dpiOf(HWND window);

// The window rectangle for a client rectangle at a DPI, with the title bar
// and borders as Windows draws them at that DPI where it can say so.
void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, int dpi);

// A system metric (an icon's size) at a DPI: Windows' own where it can say
// so, the system DPI's scaled otherwise.
int metricForDpi(int index, int dpi);

}  // namespace antropo
