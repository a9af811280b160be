#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace antropo {

// What a control says of itself beyond what its class says: its name, and
// the description of it or of one of its children (a list's rows are its
// children 1, 2, ...). None: what the control's standard object says.
class AccessibleTexts {
public:
    virtual ~AccessibleTexts() = default;
    virtual std::optional<std::wstring> name(HWND control, long child) const = 0;
    virtual std::optional<std::wstring> description(HWND control, long child) const = 0;
};

// The answer to WM_GETOBJECT for OBJID_CLIENT: the control's standard
// accessible object (the one Windows makes for its class, as every screen
// reader knows it), with the name and description asked of `texts` at the
// moment the reader asks, so that nothing it reads can be stale. `texts` is
// looked up through the control each time (`find`), so an object a reader
// keeps after the window has gone answers as the bare standard one. The
// first call starts COM and loads the accessibility DLLs (com_runtime.h);
// each call makes one object, which lives as long as the reader holds it.
using FindTexts = const AccessibleTexts* (*)(HWND control);
LRESULT serveAccessible(HWND control, WPARAM wParam, FindTexts find);

// How many of those objects are alive in this process: what the tests count
// before and after many queries, so that a query that leaves one behind shows.
long accessibleObjectsAlive();

}  // namespace antropo
