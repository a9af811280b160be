#pragma once

#include <windows.h>

#include <string>

namespace antropo {

// Gives the read-only text box its own accessible name. The window shows no
// label for it, and without one Windows borrows the caption of whatever
// static text precedes the box. The name is a hidden label just before it,
// and an MSAA annotation set the first time an assistive technology asks for
// the box: without one, the program never loads COM.
void nameTextBox(HWND edit, std::wstring name);

}  // namespace antropo
