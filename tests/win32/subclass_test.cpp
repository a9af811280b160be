// The program's own subclass chain on a real edit control under Wine: the
// last link added runs first and each passes the message down with
// defSubclass; a link that removes itself while it handles a message (as
// every link does at WM_NCDESTROY) does not cut the links below it off; a
// message sent while another is being handled goes through the whole chain
// again; and when the last link goes, the control's own procedure is back.

#include <windows.h>

#include <cstdio>
#include <string>

#include "subclass.h"

namespace {

constexpr UINT kProbe = WM_APP + 1;  // handled by the links, then by the edit (which returns 0)
constexpr UINT kNested = WM_APP + 2;
std::string trail;
int failures = 0;

void expect(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++failures;
}

LRESULT CALLBACK lower(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (m == kProbe || m == kNested) trail += "L";
    return antropo::defSubclass(w, m, wp, lp);
}

LRESULT CALLBACK upper(HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    if (m == kProbe) {
        trail += "U";
        // A message sent to the same control from inside a handler.
        if (data == 1) SendMessageW(w, kNested, 0, 0);
        // Gone while it handles a message: the link below must still run.
        if (data == 2) antropo::unsubclass(w, upper, 7);
    }
    if (m == kNested) trail += "u";
    return antropo::defSubclass(w, m, wp, lp);
}

}  // namespace

int wmain() {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    if (!edit) return 1;
    const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);

    antropo::subclass(edit, lower, 3, 0);
    antropo::subclass(edit, upper, 7, 0);
    trail.clear();
    SendMessageW(edit, kProbe, 0, 0);
    expect(trail == "UL", "the last link added runs first, then the one below");

    antropo::subclass(edit, upper, 7, 1);  // the same link again: only its data changes
    trail.clear();
    SendMessageW(edit, kProbe, 0, 0);
    expect(trail == "UuLL", "a message sent from a handler goes through the whole chain, and the first goes on");

    antropo::subclass(edit, upper, 7, 2);
    trail.clear();
    SendMessageW(edit, kProbe, 0, 0);
    expect(trail == "UL", "a link that removes itself while handling still passes the message down");
    trail.clear();
    SendMessageW(edit, kProbe, 0, 0);
    expect(trail == "L", "and is gone for the next message");

    expect(antropo::unsubclass(edit, lower, 3), "the last link comes off");
    expect(!antropo::unsubclass(edit, lower, 3), "and only once");
    expect(GetWindowLongPtrW(edit, GWLP_WNDPROC) == own, "the edit's own procedure is back");
    SetWindowTextW(edit, L"Антропо");
    wchar_t text[16]{};
    GetWindowTextW(edit, text, 16);
    expect(std::wstring(text) == L"Антропо", "and the edit works as before");

    DestroyWindow(edit);
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
