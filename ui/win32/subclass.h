#pragma once

#include <windows.h>

#include <commctrl.h>

namespace antropo {

// Subclassing with the shape of comctl32's SetWindowSubclass, RemoveWindowSubclass
// and DefSubclassProc, kept inside the process. Wine's comctl32 looks the
// chain up as a window property, a request to its server, once per message
// and again at every DefSubclassProc: with the focus outline, the dialog
// keys and the annotations on the same controls that was about 1,300
// requests more at every start (7,770 against 6,370), and the start was that
// much slower. Here the chain is found in a table of this process.
bool subclass(HWND control, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
bool unsubclass(HWND control, SUBCLASSPROC proc, UINT_PTR id);
LRESULT defSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace antropo
