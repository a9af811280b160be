#pragma once

// A window hook that the driver places into antropo.exe's own thread, so
// that a control's font handle, which means nothing in another process, is
// read where it lives. The answer comes back through named shared memory.

#include <windows.h>

namespace antropo::driver {

inline constexpr wchar_t kFontProbeMessage[] = L"AntropoFontProbe";
inline constexpr wchar_t kFontProbeMemory[] = L"Local\\AntropoFontProbe";
// Sent to the main window with the new DPI in wParam: the hook passes it on
// as Windows does, as WM_DPICHANGED with a suggested rectangle in the
// program's own memory, which another process cannot give.
inline constexpr wchar_t kDpiChangeMessage[] = L"AntropoDpiChange";

struct FontProbeAnswer {
    BOOL read;
    LOGFONTW font;
};

}  // namespace antropo::driver
