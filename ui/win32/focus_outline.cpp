/*
 * Subclasses a control so that its own procedure runs first and the outline is then drawn over the
 * result, as long as the control has the focus and is visible. The subclass owns the Outline made
 * in outlineFocus and frees it at WM_NCDESTROY. The colour and width inside are borrowed pointers,
 * read at every drawing, so what they point to must outlive the control.
 */
#include "focus_outline.h"

#include <commctrl.h>

#include "subclass.h"

namespace antropo {
namespace {

constexpr UINT_PTR kSubclassId = 3;

struct Outline {
    const COLORREF* colour;
    const int* width;
};

void paintOutline(HWND control, const Outline& outline) {
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    if (!dc) return;
    // The caret blinks by inverting; hidden while the outline is drawn, it
    // leaves no inverted trace on it.
    const bool caret = HideCaret(control) != FALSE;
    HBRUSH brush = CreateSolidBrush(*outline.colour);
    const int w = *outline.width;
    // In a client area of 100 by 40 with w = 2, the top strip is rows 0 to 1 and the bottom one
    // rows 38 to 39. The corners are filled twice, in the same colour.
    const RECT edges[4] = {{r.left, r.top, r.right, r.top + w},
                           {r.left, r.bottom - w, r.right, r.bottom},
                           {r.left, r.top, r.left + w, r.bottom},
                           {r.right - w, r.top, r.right, r.bottom}};
    for (const RECT& e : edges) FillRect(dc, &e, brush);
    DeleteObject(brush);
    // Hiding adds up and fails for a window that does not own the caret, so only a hide that
    // succeeded is matched by a show.
    if (caret) ShowCaret(control);
    ReleaseDC(control, dc);
}

// Messages after which the control may have scrolled or drawn over its
// edges without a paint message of its own.
bool mayHaveDrawn(UINT message) {
    switch (message) {
        case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_VSCROLL: case WM_MOUSEWHEEL: case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: case WM_MOUSEMOVE: case WM_TIMER: case LB_SETCURSEL: case LB_SETTOPINDEX: case EM_SETSEL:
        case EM_SCROLL: case EM_LINESCROLL: case EM_SCROLLCARET: case BM_SETCHECK: case BM_SETSTATE:
        case WM_ENABLE: case WM_SETTEXT: case WM_UPDATEUISTATE:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK outlineProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* outline = reinterpret_cast<Outline*>(data);
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = defSubclass(control, message, wParam, lParam);
            // Erasing the whole client area removes the outline when the focus leaves; when it
            // arrives, the WM_PAINT that follows draws it.
            InvalidateRect(control, nullptr, TRUE);
            return result;
        }
        case WM_NCDESTROY:
            // The subclass goes before its data, so no later message reaches a deleted Outline.
            unsubclass(control, outlineProc, kSubclassId);
            delete outline;
            return defSubclass(control, message, wParam, lParam);
        default: {
            const LRESULT result = defSubclass(control, message, wParam, lParam);
            if ((message == WM_PAINT || mayHaveDrawn(message)) && GetFocus() == control && IsWindowVisible(control))
                paintOutline(control, *outline);
            return result;
        }
    }
}

}  // namespace

void outlineFocus(HWND control, const COLORREF* colour, const int* width) {
    auto* outline = new Outline{colour, width};
    if (!subclass(control, outlineProc, kSubclassId, reinterpret_cast<DWORD_PTR>(outline))) delete outline;
}

}  // namespace antropo
