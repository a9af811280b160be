#include "dialog_keys.h"

#include <commctrl.h>

#include "subclass.h"
#include "window_layout.h"

namespace antropo {
namespace {

constexpr UINT_PTR kSubclassId = 2;

bool isEscape(const MSG& m) {
    return (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR) && m.wParam == VK_ESCAPE;
}

// The dialog manager selects all of an edit that it focuses by Tab when the
// edit says it can take a selection.
LRESULT CALLBACK caretKeepingProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETDLGCODE) return defSubclass(edit, message, wParam, lParam) & ~DLGC_HASSETSEL;
    if (message == WM_NCDESTROY) unsubclass(edit, caretKeepingProc, kSubclassId);
    return defSubclass(edit, message, wParam, lParam);
}

}  // namespace

// A multi-line edit in a dialog posts WM_CLOSE to its parent on Escape, and
// the dialog manager turns Escape elsewhere into IDCANCEL: so Escape stops here.
bool handleDialogKey(HWND window, MSG& message) {
    if (!layout::window().escapeCloses && isEscape(message) && IsChild(window, message.hwnd)) return true;
    return IsDialogMessageW(window, &message) != FALSE;
}

void keepTextCaretOnTab(HWND edit) {
    if (!layout::window().tabSelectsAllText) subclass(edit, caretKeepingProc, kSubclassId, 0);
}

}  // namespace antropo
