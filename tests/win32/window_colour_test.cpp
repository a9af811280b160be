// The window under the desktop's colour schemes: set while it is open, and
// the black system colours it is started under.

#include "window_test.h"

namespace antropo::window_test {

// The selected row of every list, the answer the user came for, reads at
// 4.5:1, with the focus in the list and without.
void checkSelectedRows(Checks& t, const Window& w, const std::string& scheme) {
    const Screenshot shot(w.handle());
    for (int column = 0; column < 3; ++column) {
        HWND list = w.list(column);
        const auto row = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        RECT c{};
        GetClientRect(list, &c);
        if (row < top || (row - top + 1) * height > c.bottom) continue;  // scrolled out of sight
        const RECT r{4, (row - top) * height + 2, c.right - 4, (row - top + 1) * height - 2};
        const testing::CaptionLook look = shot.measure(list, r);
        t.check(look.contrast >= 4.5, scheme + ": the selected row of column " + std::to_string(column) + ", " +
                                          testing::show(look.text) + " on " + testing::show(look.fill) + ": " +
                                          std::to_string(look.contrast));
    }
}

// The text box's words on its fill, as the user reads them.
testing::CaptionLook textBoxLook(const Window& w) {
    RECT c{};
    GetClientRect(w.text(), &c);
    const Screenshot shot(w.handle());
    return shot.measure(w.text(), RECT{6, 6, c.right * 3 / 4, c.bottom - 6});
}

// Every control hears of a colour change (they draw with system colours
// too): WM_SYSCOLORCHANGE sent to the window's children, seen by a hook on
// this thread.
long childColourChanges = 0;

LRESULT CALLBACK countColourChanges(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SYSCOLORCHANGE && GetParent(sent->hwnd)) ++childColourChanges;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The colours changed while the window is open, through the program's own
// source of them: high contrast black and white turn every surface the
// program paints to the system's pair, a black scheme without high
// contrast keeps the design's fills, turning it off brings the design back,
// and every text reads at 4.5:1 in pixels. Three rounds of changes, user
// actions and repaints leave no GDI object, device context or window behind.
void checkColoursAtRunTime(Checks& t) {
    t.group("colours at run time");
    TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    const int dpi = systemDpi();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, countColourChanges, nullptr, GetCurrentThreadId());
    t.check(hook != nullptr, "a hook on this thread sees the messages sent");
    auto heard = [&](const std::string& what, long before) {
        t.check(!hook || childColourChanges - before >= 14,
                what + ": all fourteen controls heard of the colour change (" +
                    std::to_string(childColourChanges - before) + ")");
    };
    using testing::Pixel;
    GuiObjects settled{};
    for (int round = 0; round < 3; ++round) {
        for (const Scheme& scheme : kSchemes) {
            const long before = childColourChanges;
            colours.set(w.handle(), scheme.back, scheme.text, scheme.high);
            w.pump();
            if (round > 0) continue;
            Sleep(50);
            heard(scheme.name, before);
            const Pixel back{GetRValue(scheme.back), GetGValue(scheme.back), GetBValue(scheme.back)};
            // The frames' words are the button control's own drawing, in the system's real colours.
            checkCaptionFills(t, w.handle(), dpi, scheme.name,
                              scheme.high ? std::optional<Pixel>(back) : std::nullopt,
                              /*frameCaptionsByTheControl=*/true);
            checkSelectedRows(t, w, scheme.name);
            const testing::CaptionLook text = textBoxLook(w);
            t.check((!scheme.high || text.fill == back) && text.contrast >= 4.5,
                    std::string(scheme.name) + ": the text box's text " + testing::show(text.text) + " on " +
                        testing::show(text.fill));
        }
        const long before = childColourChanges;
        colours.reset(w.handle());
        w.pump();
        if (round == 0) {
            Sleep(50);
            heard("high contrast off", before);
            checkCaptionFills(t, w.handle(), dpi, "high contrast off: the design again");
            const testing::CaptionLook text = textBoxLook(w);
            t.check(text.contrast >= 4.5, "high contrast off: the text box reads at " + std::to_string(text.contrast));
        }
        // The user's actions and repaints between the changes.
        for (int i = 0; i < 40; ++i) {
            key(i % 3 == 0 ? VK_TAB : (i % 3 == 1 ? VK_DOWN : VK_UP));
            if (i % 10 == 0) RedrawWindow(w.handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
            w.pump();
        }
        // The focus where it was at the first count: the text box's caret has a bitmap of its own.
        t.check(w.tabTo(w.list(0)), "Tab reaches the age column");
        if (round == 0) settled = settledObjects(w);
    }
    checkNothingLeftBehind(t, w, settled, "two more rounds of colour changes, keys and repaints");
    if (hook) UnhookWindowsHookEx(hook);
}

// A dark scheme of the kind Windows' high contrast black sets, written where
// Windows keeps the user's colours. Wine reads them when a program starts
// (it does not pass a change on to programs already running), so this test
// runs a second time under them, and there the window reads the system's
// own colours.
class DarkSystemColours {
public:
    DarkSystemColours() {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Colors", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key_, nullptr);
        for (int i = 0; i < kCount; ++i) {
            wchar_t value[32]{};
            DWORD size = sizeof value;
            had_[i] = RegQueryValueExW(key_, kNames[i], nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                      ERROR_SUCCESS;
            saved_[i] = value;
            set(kNames[i], kDark[i]);
        }
    }
    ~DarkSystemColours() {
        for (int i = 0; i < kCount; ++i) {
            if (had_[i]) set(kNames[i], saved_[i].c_str());
            else RegDeleteValueW(key_, kNames[i]);
        }
        RegCloseKey(key_);
    }
    DarkSystemColours(const DarkSystemColours&) = delete;
    DarkSystemColours& operator=(const DarkSystemColours&) = delete;

private:
    void set(const wchar_t* name, const wchar_t* value) {
        RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t)));
    }
    static constexpr int kCount = 4;
    static constexpr const wchar_t* kNames[kCount] = {L"Window", L"WindowText", L"ButtonFace", L"ButtonText"};
    static constexpr const wchar_t* kDark[kCount] = {L"0 0 0", L"255 255 255", L"0 0 0", L"255 255 255"};
    HKEY key_ = nullptr;
    bool had_[kCount]{};
    std::wstring saved_[kCount];
};

// This test again, with --dark, under the dark scheme; its checks print
// their own failures and it ends with their tally.
void runUnderDarkSystemColours(Checks& t) {
    t.group("black system colours");
    const DarkSystemColours dark;
    wchar_t self[MAX_PATH]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --dark";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::fflush(stdout);
    if (!t.check(CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process),
                 "the test starts again under the dark scheme"))
        return;
    const bool ended = WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    t.check(ended && code == 0, "its checks under the dark scheme pass");
}

void checkDarkSystemColours(Checks& t) {
    t.group("black system colours");
    const Window w(systemColourSource());
    if (!t.check(w.handle() != nullptr, "the window opens under black system colours")) return;
    Sleep(50);
    HDC dc = GetDC(w.handle());
    const COLORREF listBack = GetPixel(dc, MulDiv(120 + 600, systemDpi(), 1440), MulDiv(1560 + 1100, systemDpi(), 1440));
    ReleaseDC(w.handle(), dc);
    t.equal(static_cast<unsigned long>(listBack), static_cast<unsigned long>(RGB(0, 0, 0)), "lists in the dark scheme");
    checkCaptionFills(t, w.handle(), systemDpi(), "black system colours");
    checkFocusCues(t, w, "black system colours");
    checkOutlineContrast(t, w, "black system colours", systemDpi(), false);
    checkSelectedRows(t, w, "black system colours");
}

}  // namespace antropo::window_test
