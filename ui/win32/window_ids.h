#pragma once

// How the window and its controls are found: by the program itself and by
// its test driver from another process.

namespace antropo {

inline constexpr wchar_t kWindowClass[] = L"AntropoMainWindow";
// Control ids follow the order of the shared window description.
inline constexpr int kFirstControlId = 100;

}  // namespace antropo
