/*
 * Asks user32's per-DPI functions first and falls back to the system DPI and the older calls where
 * they are absent or fail. Each lookup happens once, in a function static, and a null result is
 * kept too.
 */
#include "dpi.h"

namespace antropo {
namespace {

// Loaded by name: Windows 7 has neither, and the program must start there.
template <typename F>
F user32(const char* name) {
    HMODULE module = GetModuleHandleW(L"user32.dll");
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

int dpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = user32<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // Zero is the answer for an invalid window; it falls through to the system DPI.
        if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
    }
    return systemDpi();
}

void adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    if (adjustForDpi && adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) return;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int metricForDpi(int index, int dpi) {
    using GetMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto getMetricsForDpi = user32<GetMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (getMetricsForDpi) {
        if (const int value = getMetricsForDpi(index, static_cast<UINT>(dpi))) return value;
    }
    // The plain metric is in system DPI pixels: 32 at a system DPI of 96, asked for at 144, gives
    // 32 * 144 / 96 = 48.
    return MulDiv(GetSystemMetrics(index), dpi, systemDpi());
}

}  // namespace antropo
