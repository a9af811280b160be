#pragma once

// How the window and its controls are found: by the program itself and by
// its test driver from another process.

#include "window_layout.h"

namespace antropo {

inline constexpr wchar_t kWindowClass[] = L"AntropoMainWindow";
// Control ids follow the order of the shared window description.
inline constexpr int kFirstControlId = 100;

inline int controlId(const layout::Control& control) {
    return kFirstControlId + static_cast<int>(layout::slotOf(control));
}

}  // namespace antropo
