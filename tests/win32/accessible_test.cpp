// The window's accessible objects asked for in the window's own process, as
// a screen reader's in-process helper or a hook asks for them: no COM proxy
// stands between, so an object that hands out another for one interface
// shows here and nowhere else. The round trips on every object after each
// step of a walk of real keys and clicks (accessible_checks.h), and the
// objects counted before and after many queries, so that a query which
// leaves one behind fails.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "accessible.h"
#include "accessible_checks.h"
#include "driver.h"
#include "main_window.h"
#include "system_colour_source.h"

using namespace antropo;
using namespace antropo::driver;

namespace {

// The program's own loop, until a moment passes with nothing in it but the
// pointer's, the timers' and the caret's messages, which never stop.
void pump(HWND window) {
    for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 300; ++rounds) {
        MSG message{};
        bool busy = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            busy |= message.message != WM_MOUSEMOVE && message.message != WM_TIMER && message.message != 0x0118;
            if (message.message != WM_QUIT) MainWindow::dispatch(window, message);
        }
        quiet = busy ? 0 : quiet + 1;
        Sleep(10);
    }
}

std::vector<HWND> accessibleControls(HWND window) {
    std::vector<HWND> controls;
    for (layout::Array array : {layout::Array::Option1, layout::Array::Option2})
        for (int sex = 0; sex < 2; ++sex) controls.push_back(controlOf(window, array, sex));
    for (int column = 0; column < 3; ++column) controls.push_back(controlOf(window, layout::Array::List1, column));
    controls.push_back(controlOf(window, layout::Array::Text1, 0));
    return controls;
}

// Each query makes an object that goes when the reader lets go of it: while
// a reader holds one object of each control, eight more are alive; after
// many queries, each let go, as many as before.
void checkNoObjectLeftBehind(Checks& t, HWND window) {
    t.group("no accessible object left behind");
    const std::vector<HWND> controls = accessibleControls(window);
    const long before = accessibleObjectsAlive();
    std::vector<IAccessible*> held;
    for (HWND control : controls) {
        IAccessible* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&object))) &&
            object)
            held.push_back(object);
    }
    t.equal(accessibleObjectsAlive(), before + static_cast<long>(controls.size()),
            "objects alive while a reader holds one of each control");
    for (IAccessible* object : held) object->Release();
    t.equal(accessibleObjectsAlive(), before, "objects alive once it lets go");

    constexpr int kQueries = 4000;
    for (int i = 0; i < kQueries; ++i) {
        IAccessible* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(controls[static_cast<std::size_t>(i) % controls.size()],
                                                 static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&object))) &&
            object) {
            readText(object, CHILDID_SELF, false);
            object->Release();
        }
        if (i % 500 == 0) pump(window);
    }
    pump(window);
    t.equal(accessibleObjectsAlive(), before, "objects alive after " + std::to_string(kQueries) + " queries");
}

}  // namespace

int wmain() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    Checks t;
    if (t.check(MainWindow::registerClass(GetModuleHandleW(nullptr)), "the window class registers")) {
        HWND window = MainWindow::create(GetModuleHandleW(nullptr), systemColourSource());
        if (t.check(window != nullptr, "the window opens")) {
            MainWindow::showCentred(window, SW_SHOWNORMAL);
            SetForegroundWindow(window);
            pump(window);
            t.group("one COM identity per accessible object, in the window's process");
            checkRoundTripsThroughTheWalk(t, window, [window] { pump(window); });
            checkNoObjectLeftBehind(t, window);
            DestroyWindow(window);
            pump(window);
            t.equal(accessibleObjectsAlive(), 0L, "objects alive once the window has gone");
        }
    }
    const int result = t.finish();
    CoUninitialize();
    return result;
}
