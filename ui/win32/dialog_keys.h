#pragma once

#include <windows.h>

namespace antropo {

// The dialog manager's keys as the window description asks for them: Tab,
// Shift+Tab and the arrow keys within a group, but Escape only where the
// description lets it close the window. True when the message was handled.
bool handleDialogKey(HWND window, MSG& message);

// Entering the text box by Tab leaves its caret and scroll position alone
// unless the description asks for the dialog manager's select-all.
void keepTextCaretOnTab(HWND edit);

}  // namespace antropo
