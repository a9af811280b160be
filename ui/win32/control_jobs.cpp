#include "control_jobs.h"

#include <commctrl.h>
#include <windowsx.h>

#include <oleacc.h>

namespace antropo {
namespace {

constexpr UINT_PTR kSubclassId = 1;

struct Jobs {
    layout::Kind kind;
    ControlHost* host;
    bool heldWithoutFocus = false;  // pressed while another control had the focus
    // What the outline is drawn over and beside, as first drawn in the
    // current colours; not known before it was.
    ControlHost::Covered covered;
};

LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

// Asked of the control itself, which answers only while it has its jobs: an
// accessible object a reader still holds after the window went finds nothing.
// (GetWindowSubclass would do, but x86-64 mingw-w64 has no import for it.)
UINT textsQuery() {
    static const UINT message = RegisterWindowMessageW(L"antropo.AccessibleTexts");
    return message;
}

const AccessibleTexts* textsOf(HWND control) {
    if (!IsWindow(control)) return nullptr;
    return reinterpret_cast<const AccessibleTexts*>(SendMessageW(control, textsQuery(), 0, 0));
}

bool scrolls(layout::Kind kind) { return kind == layout::Kind::List || kind == layout::Kind::Text; }

void fillRing(HDC dc, const RECT& r, int width, COLORREF colour) {
    // The DC's own brush: nothing made or freed at every paint.
    const COLORREF old = SetDCBrushColor(dc, colour);
    auto* brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const RECT edges[4] = {{r.left, r.top, r.right, r.top + width},
                           {r.left, r.bottom - width, r.right, r.bottom},
                           {r.left, r.top, r.left + width, r.bottom},
                           {r.right - width, r.top, r.right, r.bottom}};
    for (const RECT& e : edges) FillRect(dc, &e, brush);
    SetDCBrushColor(dc, old);
}

// The outer half of the outline in one colour, the inner half in the other
// (the same colour where one reads on both sides).
void fillEdges(HDC dc, const RECT& r, int width, ControlHost::FocusCue cue) {
    const int outer = (width + 1) / 2;
    fillRing(dc, r, outer, cue.outer);
    if (width <= outer) return;
    RECT inside = r;
    InflateRect(&inside, -outer, -outer);
    fillRing(dc, inside, width - outer, cue.inner);
}

// On the border of a control that scrolls: as wide as the border, at most
// the outline's width. Without the focus, what the border looks like where
// the outline goes is read once instead: the theme's, which no system
// colour says.
void paintBorder(HWND control, Jobs& jobs) {
    RECT window{};
    GetWindowRect(control, &window);
    POINT client{0, 0};
    ClientToScreen(control, &client);
    const int border = client.x - window.left;
    const bool focused = GetFocus() == control;
    if (border <= 0 || (!focused && jobs.covered.outer && jobs.covered.scrollTrack)) return;
    HDC dc = GetWindowDC(control);
    if (!dc) return;
    OffsetRect(&window, -window.left, -window.top);
    const int width = border < jobs.host->focusCueWidth() ? border : jobs.host->focusCueWidth();
    // A vertical scroll bar between the client area and the right border, its
    // arrows as tall as it is wide.
    RECT inside{};
    GetClientRect(control, &inside);
    const int scrollBarLeft = border + inside.right, scrollBar = window.right - border - scrollBarLeft;
    // The track just above the lower arrow, where the thumb is not while the
    // control is scrolled to its top; the outline never covers it.
    if (scrollBar > 0 && !jobs.covered.scrollTrack) {
        const COLORREF track = GetPixel(dc, scrollBarLeft + scrollBar / 2, window.bottom - border - scrollBar - 2);
        if (track != CLR_INVALID) jobs.covered.scrollTrack = track;
    }
    if (!focused) {
        const COLORREF outer = GetPixel(dc, window.right / 2, 0), inner = GetPixel(dc, window.right / 2, width - 1);
        if (outer != CLR_INVALID && inner != CLR_INVALID) jobs.covered.outer = outer, jobs.covered.inner = inner;
    } else {
        const ControlHost::FocusCue cue = jobs.host->focusCue(control, jobs.covered);
        fillEdges(dc, window, width, cue);
        // Beside the scroll bar the inner half stands out from the scroll bar instead.
        const int outer = (width + 1) / 2;
        if (scrollBar > 0 && width > outer && cue.besideScrollBar != cue.inner) {
            const COLORREF old = SetDCBrushColor(dc, cue.besideScrollBar);
            auto* brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
            const RECT parts[3] = {{window.right - width, outer, window.right - outer, window.bottom - outer},
                                   {scrollBarLeft, outer, window.right - outer, width},
                                   {scrollBarLeft, window.bottom - width, window.right - outer, window.bottom - outer}};
            for (const RECT& part : parts) FillRect(dc, &part, brush);
            SetDCBrushColor(dc, old);
        }
    }
    ReleaseDC(control, dc);
}

void outlineInside(HWND control, const Jobs& jobs) {
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    if (!dc) return;
    fillEdges(dc, r, jobs.host->focusCueWidth(), jobs.host->focusCue(control, {}));
    ReleaseDC(control, dc);
}

// An option draws itself again, without a paint message, after these.
bool optionMayHaveDrawn(UINT message) {
    switch (message) {
        case WM_PAINT: case WM_KEYDOWN: case WM_KEYUP: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_MOUSEMOVE:
        case WM_MOUSELEAVE: case WM_TIMER: case BM_SETCHECK: case BM_SETSTATE: case WM_ENABLE: case WM_SETTEXT:
        case WM_UPDATEUISTATE:
            return true;
        default:
            return false;
    }
}

bool choosesByClick(layout::Kind kind) { return kind == layout::Kind::List || kind == layout::Kind::Option; }

// What the click chose, told to the window as the control itself tells it.
void choose(HWND control, layout::Kind kind, POINT at) {
    HWND window = GetParent(control);
    const auto id = static_cast<WORD>(GetDlgCtrlID(control));
    if (kind == layout::Kind::Option) {
        Button_SetCheck(control, BST_CHECKED);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
        return;
    }
    const auto hit = static_cast<DWORD>(SendMessageW(control, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y)));
    if (HIWORD(hit) != 0) return;  // below the last row
    SendMessageW(control, LB_SETCURSEL, LOWORD(hit), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
}

// A click on an option or a column without the focus makes its choice when
// the button comes up, and only then gives the control the focus: a screen
// reader told of the focus finds the choice and the answer it made already
// there, and says them once (the window tells no control with the focus
// that the answer changed, so the control the user leaves keeps quiet).
void pressWithoutFocus(HWND control, Jobs& jobs) {
    jobs.heldWithoutFocus = true;
    SetCapture(control);
    if (jobs.kind == layout::Kind::Option) Button_SetState(control, TRUE);
}

void releaseWithoutFocus(HWND control, Jobs& jobs, LPARAM lParam) {
    jobs.heldWithoutFocus = false;
    ReleaseCapture();
    if (jobs.kind == layout::Kind::Option) Button_SetState(control, FALSE);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    GetClientRect(control, &client);
    // Let go outside the control, the click is taken back, as a button's is.
    if (!PtInRect(&client, at)) return;
    choose(control, jobs.kind, at);
    SetFocus(control);
}

void pressTakenBack(HWND control, Jobs& jobs) {
    jobs.heldWithoutFocus = false;
    if (jobs.kind == layout::Kind::Option) Button_SetState(control, FALSE);
}

LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* jobs = reinterpret_cast<Jobs*>(data);
    const bool textBox = jobs->kind == layout::Kind::Text;
    // A registered message has no constant for a case of its own.
    if (message == textsQuery() && message != 0)
        return reinterpret_cast<LRESULT>(static_cast<const AccessibleTexts*>(jobs->host));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!choosesByClick(jobs->kind) || GetFocus() == control) break;
            pressWithoutFocus(control, *jobs);
            return 0;
        case WM_MOUSEMOVE:
            if (jobs->heldWithoutFocus) return 0;
            break;
        case WM_LBUTTONUP:
            if (!jobs->heldWithoutFocus) break;
            releaseWithoutFocus(control, *jobs, lParam);
            return 0;
        case WM_CAPTURECHANGED:
            if (jobs->heldWithoutFocus && reinterpret_cast<HWND>(lParam) != control) pressTakenBack(control, *jobs);
            break;
        case WM_GETDLGCODE:
            // The dialog manager selects all of an edit it focuses by Tab when the edit says it can.
            if (textBox) return DefSubclassProc(control, message, wParam, lParam) & ~DLGC_HASSETSEL;
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            if (textBox && wParam == VK_ESCAPE) return 0;
            break;
        case WM_GETOBJECT:
            if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
                if (const LRESULT served = serveAccessible(control, wParam, textsOf)) return served;
            }
            return DefSubclassProc(control, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
            RedrawWindow(control, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | (scrolls(jobs->kind) ? RDW_FRAME : 0));
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
            if (scrolls(jobs->kind)) paintBorder(control, *jobs);
            return result;
        }
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            jobs->covered = {};  // read again at the next paint
            return DefSubclassProc(control, message, wParam, lParam);
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, controlProc, kSubclassId);
            delete jobs;
            return DefSubclassProc(control, message, wParam, lParam);
        default:
            break;
    }
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    if (jobs->kind == layout::Kind::Option && optionMayHaveDrawn(message) && GetFocus() == control &&
        IsWindowVisible(control))
        outlineInside(control, *jobs);
    return result;
}

}  // namespace

void giveControlItsJobs(HWND control, layout::Kind kind, ControlHost* host) {
    auto* jobs = new Jobs{kind, host, false, {}};
    if (!SetWindowSubclass(control, controlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(jobs))) delete jobs;
}

}  // namespace antropo
