#pragma once

// The GDI objects, device contexts and windows this process holds, counted
// by looking at the process, not by standing in for the calls that make
// them: a count before and after a stretch of use says whether anything was
// left behind.
//
// Windows counts GDI and USER objects for GetGuiResources. Wine answers it
// with 0; there a GDI handle's low word indexes the process's handle table,
// and a handle whose high word is 0 stands for whichever object holds that
// slot now, so asking every slot's type counts the live objects, each kind
// apart (an icon's bitmaps are GDI objects there too). Regions are left
// out: the window manager holds one for each window's part still to paint.

#include <windows.h>

#include <cstdint>
#include <string>

namespace antropo::driver {

struct GuiObjects {
    long gdi = 0;      // every GDI object, device contexts included
    long dcs = 0;      // device contexts alone; -1 where only the total is known
    long user = 0;     // USER objects (windows, icons, ...); -1 where not known
    long windows = 0;  // this thread's windows and their children
    const char* how = "";
};

inline BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    return TRUE;
}

inline BOOL CALLBACK countWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, countChild, count);
    return TRUE;
}

inline GuiObjects countGuiObjects() {
    GuiObjects n;
    const HANDLE self = GetCurrentProcess();
    const DWORD gdi = GetGuiResources(self, GR_GDIOBJECTS);
    if (gdi != 0) {
        n.gdi = static_cast<long>(gdi);
        n.dcs = -1;
        n.user = static_cast<long>(GetGuiResources(self, GR_USEROBJECTS));
        n.how = "GetGuiResources";
    } else {
        n.user = -1;
        n.how = "the handle table's slots";
        for (std::uintptr_t slot = 1; slot <= 0xffff; ++slot) {
            const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(slot));
            // Regions come and go with what each window has still to paint.
            if (type == 0 || type == OBJ_REGION) continue;
            ++n.gdi;
            if (type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC) ++n.dcs;
        }
    }
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&n.windows));
    return n;
}

inline std::string show(const GuiObjects& n) {
    return std::to_string(n.gdi) + " GDI objects (" + (n.dcs >= 0 ? std::to_string(n.dcs) : std::string("?")) +
           " device contexts), " + (n.user >= 0 ? std::to_string(n.user) + " USER objects, " : std::string()) +
           std::to_string(n.windows) + " windows, counted by " + n.how;
}

}  // namespace antropo::driver
