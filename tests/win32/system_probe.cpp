#include "system_probe.h"

#include <cstring>

using namespace antropo::driver;

namespace {

// Null until the probe message has mapped the shared memory. It also marks the patching as done:
// once it is set, further probe messages change nothing.
SystemProbeState* state = nullptr;

// The real functions, taken before the import table is patched.
decltype(&GetSysColor) realGetSysColor = GetSysColor;
decltype(&GetSysColorBrush) realGetSysColorBrush = GetSysColorBrush;
decltype(&SystemParametersInfoW) realSystemParametersInfoW = SystemParametersInfoW;
decltype(&CreateSolidBrush) realCreateSolidBrush = CreateSolidBrush;
decltype(&CreateFontW) realCreateFontW = CreateFontW;
decltype(&CreateFontIndirectW) realCreateFontIndirectW = CreateFontIndirectW;
decltype(&CreatePen) realCreatePen = CreatePen;
decltype(&DeleteObject) realDeleteObject = DeleteObject;
decltype(&GetDC) realGetDC = GetDC;
decltype(&ReleaseDC) realReleaseDC = ReleaseDC;
decltype(&GetWindowDC) realGetWindowDC = GetWindowDC;
decltype(&CreateWindowExW) realCreateWindowExW = CreateWindowExW;
decltype(&DestroyWindow) realDestroyWindow = DestroyWindow;
decltype(&LoadImageW) realLoadImageW = LoadImageW;
decltype(&DestroyIcon) realDestroyIcon = DestroyIcon;

// The objects the program made since the probe came, so that deleting one
// made before it is not counted as giving one back.
constexpr int kTracked = 4096;
// A null slot is free, and slots emptied by fakeDeleteObject are used again, so the limit is on
// objects alive at once, not on objects ever made.
HGDIOBJ tracked[kTracked];

void track(HGDIOBJ object) {
    if (!object || !state) return;
    InterlockedIncrement(&state->madeObjects);
    // With all 4096 slots taken, the next object raises madeObjects but not liveObjects. Its later
    // deletion finds no slot and lowers nothing, so liveObjects stays in balance.
    for (HGDIOBJ& slot : tracked)
        if (!slot) {
            slot = object;
            InterlockedIncrement(&state->liveObjects);
            return;
        }
}

DWORD WINAPI fakeGetSysColor(int index) {
    // The range check keeps the index inside the shared colour array; any other index goes to the
    // real function.
    if (state && state->overrideColours && index >= 0 && index <= COLOR_MENUBAR) return state->colours[index];
    return realGetSysColor(index);
}

// Brushes for the fake colours, made once each and never given to the count.
HBRUSH WINAPI fakeGetSysColorBrush(int index) {
    static HBRUSH brushes[COLOR_MENUBAR + 1];
    static COLORREF made[COLOR_MENUBAR + 1];
    if (!(state && state->overrideColours && index >= 0 && index <= COLOR_MENUBAR)) return realGetSysColorBrush(index);
    // Both tests are needed. The made array starts as zeros, which is also the value of black, so
    // a first request for black is noticed only by the missing brush. The colour test catches a
    // scheme changed between two calls.
    if (!brushes[index] || made[index] != state->colours[index]) {
        brushes[index] = realCreateSolidBrush(state->colours[index]);
        made[index] = state->colours[index];
    }
    return brushes[index];
}

BOOL WINAPI fakeSystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni) {
    if (state && state->overrideColours && action == SPI_GETHIGHCONTRAST && data) {
        auto* contrast = static_cast<HIGHCONTRASTW*>(data);
        // Only the flags and the scheme pointer are written; the size field stays as the caller
        // set it.
        contrast->dwFlags = state->highContrast ? HCF_HIGHCONTRASTON : 0;
        contrast->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return realSystemParametersInfoW(action, param, data, winIni);
}

HBRUSH WINAPI fakeCreateSolidBrush(COLORREF colour) {
    HBRUSH brush = realCreateSolidBrush(colour);
    track(brush);
    return brush;
}

HFONT WINAPI fakeCreateFontW(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD s, DWORD c, DWORD op,
                             DWORD cp, DWORD q, DWORD pf, LPCWSTR face) {
    HFONT font = realCreateFontW(h, w, e, o, weight, i, u, s, c, op, cp, q, pf, face);
    track(font);
    return font;
}

HFONT WINAPI fakeCreateFontIndirectW(const LOGFONTW* lf) {
    // Counted once even if the system builds one font function on the other, because only calls
    // through the executable's own import table arrive here.
    HFONT font = realCreateFontIndirectW(lf);
    track(font);
    return font;
}

HPEN WINAPI fakeCreatePen(int style, int width, COLORREF colour) {
    HPEN pen = realCreatePen(style, width, colour);
    track(pen);
    return pen;
}

BOOL WINAPI fakeDeleteObject(HGDIOBJ object) {
    for (HGDIOBJ& slot : tracked)
        if (slot == object) {
            slot = nullptr;
            if (state) InterlockedDecrement(&state->liveObjects);
            break;
        }
    return realDeleteObject(object);
}

HDC WINAPI fakeGetDC(HWND window) {
    HDC dc = realGetDC(window);
    // GetDC and GetWindowDC share one counter because ReleaseDC gives both back: one call of each
    // makes 2, and two successful releases bring it to 0.
    if (dc && state) InterlockedIncrement(&state->liveDcs);
    return dc;
}

HDC WINAPI fakeGetWindowDC(HWND window) {
    HDC dc = realGetWindowDC(window);
    if (dc && state) InterlockedIncrement(&state->liveDcs);
    return dc;
}

int WINAPI fakeReleaseDC(HWND window, HDC dc) {
    const int released = realReleaseDC(window, dc);
    if (released && state) InterlockedDecrement(&state->liveDcs);
    return released;
}

HWND WINAPI fakeCreateWindowExW(DWORD ex, LPCWSTR cls, LPCWSTR name, DWORD style, int x, int y, int w, int h,
                                HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    HWND window = realCreateWindowExW(ex, cls, name, style, x, y, w, h, parent, menu, instance, param);
    // Counted after the real call returns, so child windows that the program makes while handling
    // WM_CREATE are counted before their parent.
    if (window && state) InterlockedIncrement(&state->liveWindows);
    return window;
}

BOOL WINAPI fakeDestroyWindow(HWND window) {
    const BOOL destroyed = realDestroyWindow(window);
    if (destroyed && state) InterlockedDecrement(&state->liveWindows);
    return destroyed;
}

HANDLE WINAPI fakeLoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    HANDLE image = realLoadImageW(instance, name, type, cx, cy, flags);
    // Shared images are the system's to keep; the others the program must destroy.
    if (image && state && type == IMAGE_ICON && !(flags & LR_SHARED)) InterlockedIncrement(&state->liveWindows);
    return image;
}

BOOL WINAPI fakeDestroyIcon(HICON icon) {
    const BOOL destroyed = realDestroyIcon(icon);
    if (destroyed && state) InterlockedDecrement(&state->liveWindows);
    return destroyed;
}

struct Patch {
    const char* name;
    void* replacement;
};

const Patch kPatches[] = {
    {"GetSysColor", reinterpret_cast<void*>(fakeGetSysColor)},
    {"GetSysColorBrush", reinterpret_cast<void*>(fakeGetSysColorBrush)},
    {"SystemParametersInfoW", reinterpret_cast<void*>(fakeSystemParametersInfoW)},
    {"CreateSolidBrush", reinterpret_cast<void*>(fakeCreateSolidBrush)},
    {"CreateFontW", reinterpret_cast<void*>(fakeCreateFontW)},
    {"CreateFontIndirectW", reinterpret_cast<void*>(fakeCreateFontIndirectW)},
    {"CreatePen", reinterpret_cast<void*>(fakeCreatePen)},
    {"DeleteObject", reinterpret_cast<void*>(fakeDeleteObject)},
    {"GetDC", reinterpret_cast<void*>(fakeGetDC)},
    {"ReleaseDC", reinterpret_cast<void*>(fakeReleaseDC)},
    {"GetWindowDC", reinterpret_cast<void*>(fakeGetWindowDC)},
    {"CreateWindowExW", reinterpret_cast<void*>(fakeCreateWindowExW)},
    {"DestroyWindow", reinterpret_cast<void*>(fakeDestroyWindow)},
    {"LoadImageW", reinterpret_cast<void*>(fakeLoadImageW)},
    {"DestroyIcon", reinterpret_cast<void*>(fakeDestroyIcon)},
};

// The program's import table: every slot that names one of the functions
// above now points at its stand-in.
void patchImports() {
    // A null name gives the executable, not this library, so this library's own imports keep
    // leading to the real functions. The offsets in the headers are relative to this base.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return;
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk
                                                                                         : imp->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Patch& p : kPatches) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), p.name) != 0) continue;
                DWORD old = 0;
                // The loader may leave the import table read-only, so the page is made writable
                // for this one store and then given its former protection back.
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
                slots->u1.Function = reinterpret_cast<DWORD_PTR>(p.replacement);
                VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            }
        }
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK systemProbeHook(int code, WPARAM wParam, LPARAM lParam);
// Window hooks of this kind see a sent message before the window procedure does, in the thread
// that receives it.
extern "C" __declspec(dllexport) LRESULT CALLBACK systemProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(kSystemProbeMessage);
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The controls draw with system colours too; they must hear of a change.
    if (code == HC_ACTION && state && sent->message == WM_SYSCOLORCHANGE && GetParent(sent->hwnd))
        InterlockedIncrement(&state->childColourChanges);
    // If the mapping fails, state stays null and the next probe message tries again.
    if (code == HC_ACTION && sent->message == probe && !state) {
        HANDLE memory = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kSystemProbeMemory);
        if (memory) state = static_cast<SystemProbeState*>(MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, 0));
        if (state) {
            // Pinned: the patched imports point into this library, which must
            // outlive the hook that brought it.
            HMODULE self = nullptr;
            GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                               reinterpret_cast<LPCWSTR>(&systemProbeHook), &self);
            patchImports();
            // Set last, so whoever reads TRUE knows that the imports are already patched.
            state->installed = TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
