#pragma once

// A seam placed into antropo.exe's own thread by a window hook: it patches
// the program's import table so that the system colours and the
// high-contrast flag the program asks for come from the test, and it counts
// the GDI objects, device contexts and USER objects (windows, icons) the
// program makes and gives back.
// Under Wine a running program never hears of another process's colour
// change and GetGuiResources is a stub; this answers both from inside.

#include <windows.h>

namespace antropo::driver {

inline constexpr wchar_t kSystemProbeMessage[] = L"AntropoSystemProbe";
inline constexpr wchar_t kSystemProbeMemory[] = L"Local\\AntropoSystemProbe";

struct SystemProbeState {
    BOOL installed;         // written by the probe once the imports are patched
    BOOL overrideColours;   // set by the test: GetSysColor answers from colours[]
    COLORREF colours[COLOR_MENUBAR + 1];
    BOOL highContrast;      // what SPI_GETHIGHCONTRAST says while overriding
    LONG liveObjects;       // brushes, fonts, pens and bitmaps made and not yet deleted
    LONG madeObjects;
    LONG liveDcs;           // GetDC without ReleaseDC
    LONG liveWindows;       // USER objects: windows and icons made and not yet destroyed
    LONG childColourChanges;  // WM_SYSCOLORCHANGE messages the window's controls were sent
};

}  // namespace antropo::driver
