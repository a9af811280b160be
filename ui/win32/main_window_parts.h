#pragma once

// What the files of the main window share: the style of its frame and a
// control's description by its slot.

#include <windows.h>

#include <cstddef>

#include "window_layout.h"

namespace antropo::window_parts {

inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, no min/max
inline constexpr DWORD kWindowExStyle = 0;

inline const layout::Control& described(std::size_t slot) { return layout::controls()[slot]; }

inline COLORREF colorRef(layout::Rgb c) { return RGB(c.red, c.green, c.blue); }

}  // namespace antropo::window_parts
