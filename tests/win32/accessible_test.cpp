// The window's accessible objects asked for in the window's own process, as
// a screen reader's in-process helper or a hook asks for them: no COM proxy
// stands between, so an object that hands out another for one interface
// shows here and nowhere else. The round trips on every object after each
// step of the shared walk, done with real keys and clicks
// (accessible_checks.h), and the objects counted before and after many
// queries, so that a query which leaves one behind fails.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdint>
#include <cstdio>
#include <optional>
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

// The bytes this process's heaps hold: what any object left behind by a
// query keeps, the standard object inside ours and its texts included.
std::size_t heapBytesInUse() {
    HANDLE heaps[64]{};
    const DWORD n = GetProcessHeaps(64, heaps);
    std::size_t total = 0;
    for (DWORD i = 0; i < n && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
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
    const std::size_t heapBefore = heapBytesInUse();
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
    const std::size_t heapAfter = heapBytesInUse();
    // The floor: the same number of standard objects handed over as a query does.
    HWND control = controls.front();
    for (int i = 0; i < kQueries; ++i) {
        IAccessible* standard = nullptr;
        CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard));
        if (!standard) continue;
        const LRESULT handed = LresultFromObject(__uuidof(IAccessible), 0, standard);
        standard->Release();
        IAccessible* taken = nullptr;
        if (handed > 0) ObjectFromLresult(handed, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&taken));
        if (taken) {
            readText(taken, CHILDID_SELF, false);
            taken->Release();
        }
    }
    // Wine keeps about a kilobyte of every object handed over, standard or
    // not; what the window's objects keep beyond that is theirs, and any
    // object of theirs is more than a few bytes a query.
    const long long ours = static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore);
    const long long floor = static_cast<long long>(heapBytesInUse()) - static_cast<long long>(heapAfter);
    std::printf("heap: %lld bytes more after %d queries, %lld after as many standard objects\n", ours, kQueries,
                floor);
    t.check(ours - floor < 4LL * kQueries,
            "heap kept by " + std::to_string(kQueries) + " queries: " + std::to_string(ours) + " bytes, " +
                std::to_string(floor) + " for as many standard objects");
}

// A control with child windows of its own, served as the window's controls
// are. Wine's standard object walks a control's child windows, where
// Windows' list box walks its rows: the window's controls have none, so
// this one gives a clone under Wine a walk to go through, stand in and start
// again.
class FixtureTexts final : public AccessibleTexts {
public:
    std::optional<std::wstring> name(HWND, long child) const override {
        return child == CHILDID_SELF ? std::optional<std::wstring>(L"three children") : std::nullopt;
    }
    std::optional<std::wstring> description(HWND, long) const override { return std::nullopt; }
};
const FixtureTexts kFixtureTexts;

LRESULT CALLBACK fixtureProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
        const LRESULT served = serveAccessible(control, wParam, [](HWND) -> const AccessibleTexts* { return &kFixtureTexts; });
        if (served) return served;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

void checkCloneWithChildren(Checks& t) {
    t.group("a clone of a walk over three child windows");
    WNDCLASSW type{};
    type.lpfnWndProc = fixtureProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"AntropoWalkFixture";
    RegisterClassW(&type);
    HWND control = CreateWindowExW(0, type.lpszClassName, L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                   type.hInstance, nullptr);
    if (!t.check(control != nullptr, "the control opens")) return;
    std::wstring windows;  // as walkFrom names them, in their order
    for (const wchar_t* text : {L"one", L"two", L"three"}) {
        HWND child = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, control, nullptr,
                                     type.hInstance, nullptr);
        windows += L" in " + std::to_wstring(reinterpret_cast<std::uintptr_t>(child));
    }
    Com<IAccessible> object;
    AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), object.outVoid());
    const Com<IEnumVARIANT> walk = ask<IEnumVARIANT>(object.get());
    if (t.check(static_cast<bool>(walk), "it walks its children")) {
        walk->Reset();
        std::wstring all = walkFrom(walk.get()), seen;
        for (std::size_t at = all.find(L" in "); at != std::wstring::npos; at = all.find(L" in ", at + 4))
            seen += all.substr(at, all.find(L" | ", at) - at);
        t.equal(seen, windows, "its walk goes through the three windows");
    }
    checkRoundTrips(t, control, {L"three children", CHILDID_SELF, L""}, "the control");
    object = Com<IAccessible>();
    DestroyWindow(control);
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
            checkCloneWithChildren(t);
            // A reader may hold an object past the window: it lives on,
            // answers without the window's texts, and goes when let go.
            Com<IAccessible> kept;
            AccessibleObjectFromWindow(controlOf(window, layout::Array::Option1, 0), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), kept.outVoid());
            DestroyWindow(window);
            pump(window);
            t.equal(accessibleObjectsAlive(), kept ? 1L : 0L, "objects alive once the window has gone, one held");
            if (t.check(static_cast<bool>(kept), "an object held past the window"))
                t.equal(readText(kept.get(), CHILDID_SELF, false), std::wstring(),
                        "the held object's answer once the window has gone");
            kept = Com<IAccessible>();
            t.equal(accessibleObjectsAlive(), 0L, "objects alive once the reader lets go");
        }
    }
    const int result = t.finish();
    CoUninitialize();
    return result;
}
