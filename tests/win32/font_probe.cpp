/*
 * Answers two registered messages from inside a window hook, so the work is done in the thread
 * that owns the target window. One message copies the control's LOGFONTW into named shared memory;
 * the other becomes a WM_DPICHANGED whose suggested rectangle lies on this thread's stack. Both
 * are then handed on to the next hook.
 */
#include "font_probe.h"

#include "expected_values.h"

using namespace antropo::driver;

// Runs inside the program: on the probe message, the control's font is read.
extern "C" __declspec(dllexport) LRESULT CALLBACK fontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(kFontProbeMessage);
    static const UINT dpiChange = RegisterWindowMessageW(kDpiChangeMessage);
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == dpiChange) {
        const int dpi = static_cast<int>(sent->wParam);
        // The expected client size is in twips, 1440 to the inch: 1440 twips give 96 pixels at 96
        // dpi and 144 at 144 dpi.
        RECT frame{0, 0, MulDiv(antropo::expected::kClientWidth, dpi, 1440),
                   MulDiv(antropo::expected::kClientHeight, dpi, 1440)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(sent->hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(sent->hwnd, GWL_EXSTYLE)));
        RECT now{};
        GetWindowRect(sent->hwnd, &now);
        RECT suggested{now.left, now.top, now.left + frame.right - frame.left, now.top + frame.bottom - frame.top};
        SendMessageW(sent->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    if (code == HC_ACTION && sent->message == probe) {
        HANDLE memory = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kFontProbeMemory);
        if (memory) {
            if (auto* answer = static_cast<FontProbeAnswer*>(MapViewOfFile(memory, FILE_MAP_WRITE, 0, 0, sizeof(FontProbeAnswer)))) {
                const auto font = reinterpret_cast<HFONT>(SendMessageW(sent->hwnd, WM_GETFONT, 0, 0));
                // A null font, or a byte count other than a full LOGFONTW, leaves read false.
                answer->read = font && GetObjectW(font, sizeof answer->font, &answer->font) == sizeof answer->font;
                UnmapViewOfFile(answer);
            }
            CloseHandle(memory);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
