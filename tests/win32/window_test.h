#pragma once

// What the in-process checks of the Windows window share: the window made
// in this process and driven through the system's input queue, the
// desktop's colours as the test sets them, the screen's pixels, and the
// consistency rule.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "caption_contrast.h"
#include "driver.h"
#include "expected_values.h"
#include "gui_objects.h"
#include "look_checks.h"
#include "main_window.h"
#include "screen_rule.h"
#include "text.h"
#include "walk.h"
#include "walk_input.h"
#include "window_ids.h"
#include "window_layout.h"

namespace antropo::window_test {
using namespace antropo;
using namespace antropo::driver;

// The desktop's colours as this test sets them.
class TestColours final : public SystemColourSource {
public:
    COLORREF colour(int index) const override {
        if (scheme_) {
            for (int i : {COLOR_WINDOW, COLOR_BTNFACE, COLOR_3DFACE})
                if (index == i) return back_;
            for (int i : {COLOR_WINDOWTEXT, COLOR_BTNTEXT})
                if (index == i) return text_;
        }
        return GetSysColor(index);
    }
    bool highContrast() const override { return scheme_ && high_; }
    // A scheme of surfaces in `back` and text in `text`, told to the window as Windows tells it.
    void set(HWND window, COLORREF back, COLORREF text, bool high) {
        scheme_ = true, back_ = back, text_ = text, high_ = high;
        told(window);
    }
    void reset(HWND window) {
        scheme_ = false;
        told(window);
    }

private:
    static void told(HWND window) {
        SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
        SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    }
    bool scheme_ = false, high_ = false;
    COLORREF back_ = 0, text_ = 0;
};

// The schemes the test sets: surfaces in `back`, text in `text`.
struct Scheme {
    const char* name;
    COLORREF back, text;
    bool high;
};

inline const Scheme kSchemes[] = {{"high contrast black", RGB(0, 0, 0), RGB(255, 255, 255), true},
                           {"high contrast white", RGB(255, 255, 255), RGB(0, 0, 0), true},
                           {"black without high contrast", RGB(0, 0, 0), RGB(255, 255, 255), false}};

class Window {
public:
    explicit Window(const SystemColourSource& colours) {
        handle_ = MainWindow::create(GetModuleHandleW(nullptr), colours);
        if (!handle_) return;
        MainWindow::showCentred(handle_, SW_SHOWNORMAL);
        SetForegroundWindow(handle_);
        pump();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (IsWindow(handle_)) DestroyWindow(handle_);
        pump();
    }

    HWND handle() const { return handle_; }
    HWND control(layout::Array array, int index) const {
        return GetDlgItem(handle_, controlId(layout::control(array, static_cast<std::int16_t>(index))));
    }
    // By the walk's numbering: columns 0 age, 1 weight, 2 height; frames 0
    // weight, 1 height; sexes 0 girl, 1 boy.
    HWND list(int column) const { return listOf(handle_, static_cast<expected::Column>(column)); }
    HWND option(int frame, int sex) const {
        return optionOf(handle_, static_cast<expected::Frame>(frame), static_cast<expected::Sex>(sex));
    }
    HWND text() const { return textOf(handle_); }

    // The program's own loop, until the input and what it caused are handled.
    // Some messages never stop while the pointer rests on a control (Wine
    // repeats WM_MOUSEMOVE there, the caret blinks by WM_SYSTIMER), so a quiet
    // moment is one without others.
    void pump() const {
        const DWORD until = GetTickCount() + 3000;
        for (int quiet = 0; quiet < 3 && GetTickCount() < until;) {
            MSG message{};
            bool any = false;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message != WM_MOUSEMOVE && message.message != WM_TIMER && message.message != 0x0118) any = true;
                if (std::getenv("ANTROPO_TRACE") && message.message != WM_MOUSEMOVE && message.message != 0x0118)
                    std::printf("  message %04x\n", message.message);
                if (message.message == WM_QUIT) continue;
                if (IsWindow(handle_)) MainWindow::dispatch(handle_, message);
                else DispatchMessageW(&message);
            }
            quiet = any ? 0 : quiet + 1;
            Sleep(10);
        }
    }
    void press(WORD vk, bool shift = false) const {
        key(vk, shift);
        pump();
    }
    void clickAt(HWND control, POINT at, bool controlKey = false) const {
        click(control, at, controlKey);
        pump();
    }
    void clickRow(int column, int row, bool controlKey = false) const {
        driver::clickRow(list(column), row, [this] { pump(); }, controlKey);
        pump();
    }
    void clickOption(int frame, int sex) const {
        driver::clickOption(option(frame, sex));
        pump();
    }
    // A step of the shared walk, as every Windows suite does it.
    void step(const expected::Action& action) const {
        doStep(handle_, action, [this] { pump(); });
    }
    // Tab until `wanted` has the focus; false if it never does.
    bool tabTo(HWND wanted, bool shift = false) const {
        for (int i = 0; i < 10 && GetFocus() != wanted; ++i) press(VK_TAB, shift);
        return GetFocus() == wanted;
    }

private:
    HWND handle_ = nullptr;
};

// The answer written out for a row and the two frames' sexes.
inline std::wstring answerFor(int row, int weightSex, int heightSex) {
    return widen(expected::answer(static_cast<std::size_t>(row), static_cast<std::size_t>(weightSex),
                                  static_cast<std::size_t>(heightSex)));
}

inline int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

inline int selectedRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

// A control's whole rectangle as the screen shows it: from the X server
// under Wine, not from the control's drawing.
class ScreenPixels {
public:
    explicit ScreenPixels(HWND control) : ScreenPixels(windowRect(control)) {}
    // Any rectangle of the screen.
    explicit ScreenPixels(RECT r) : rect_(r) {
        width_ = rect_.right - rect_.left;
        height_ = rect_.bottom - rect_.top;
        HDC screen = GetDC(nullptr);
        pixels_ = driver::copyPixels(screen, rect_.left, rect_.top, width_, height_);
        ReleaseDC(nullptr, screen);
    }
    int width() const { return width_; }
    // A rectangle of it, measured as a reader's eye meets a caption.
    testing::CaptionLook measure(RECT r) const {
        return testing::measureCaption(r.right - r.left, r.bottom - r.top, [&](int x, int y) {
            const COLORREF c = at(r.left + x, r.top + y);
            return testing::Pixel{GetRValue(c), GetGValue(c), GetBValue(c)};
        });
    }
    int height() const { return height_; }
    COLORREF at(int x, int y) const {
        const std::uint32_t v = pixels_[static_cast<std::size_t>(y * width_ + x)];
        return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    static RECT windowRect(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        return r;
    }

private:
    RECT rect_{};
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Where the focus outline lies on the screen: two pixels wide at 96 dpi,
// scaled with the DPI; inside an option, and on the border of a list or the
// text box, which scroll their insides, as wide as that border.
constexpr int kOutlineAt96 = 2;

struct Ring {
    RECT rect;  // the screen's coordinates
    int width;
};

inline Ring outlineRing(HWND control, int dpi) {
    RECT window{};
    GetWindowRect(control, &window);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const int border = origin.x - window.left;
    const int width = MulDiv(kOutlineAt96, dpi, 96);
    return {window, border > 0 && border < width ? border : width};
}

inline double contrastOf(COLORREF a, COLORREF b) {
    return testing::wcagContrast({GetRValue(a), GetGValue(a), GetBValue(a)}, {GetRValue(b), GetGValue(b), GetBValue(b)});
}

inline std::string showColour(COLORREF c) {
    return testing::show(testing::Pixel{GetRValue(c), GetGValue(c), GetBValue(c)});
}

inline std::vector<std::wstring> rowsOf(HWND list) {
    std::vector<std::wstring> rows;
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring row(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row.data()));
        row.resize(static_cast<std::size_t>(length > 0 ? length : 0));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::wstring> expectedRows(const expected::Rows& table) {
    std::vector<std::wstring> rows;
    for (std::string_view row : table) rows.push_back(widen(row));
    return rows;
}

std::wstring accessibleText(HWND control, long child, bool name);

// The window as the shared rule reads a screen: each list's rows and
// selected row, the options on, and (withAnswers) the answer as a screen
// reader reads it from every option and every column's current row.
inline expected::Screen screenOf(const Window& w, bool withAnswers) {
    expected::Screen s;
    for (int c = 0; c < 3; ++c) {
        for (const std::wstring& row : rowsOf(w.list(c))) s.rows[c].push_back(utf8(row));
        s.selected[c] = selectedRow(w.list(c));
        if (withAnswers && s.selected[c] >= 0) s.answers.push_back(utf8(accessibleText(w.list(c), s.selected[c] + 1, false)));
    }
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex) {
            s.on[frame][sex] = Button_GetCheck(w.option(frame, sex)) == BST_CHECKED;
            if (withAnswers) s.answers.push_back(utf8(accessibleText(w.option(frame, sex), CHILDID_SELF, false)));
        }
    return s;
}

// Empty when the window keeps the shared rule.
inline std::string problem(const Window& w) { return expected::problemWith(screenOf(w, false)); }

// The checks, each in the file of its concern.
void checkAnswerEverywhere(Checks& t);
void checkClickSpokenOnce(Checks& t);
void checkOutlineSurvivesScrolling(Checks& t);
void checkOutlineContrast(Checks& t, const Window& w, const std::string& scheme, int dpi, bool schemeSetByTest);
void checkOutlineContrast(Checks& t);
int widthAt(const ScreenPixels& now, const ScreenPixels& before, int x, int y, int dx, int dy);
void checkOneOutline(Checks& t);
void checkFocusCues(Checks& t, const Window& w, const std::string& scheme);
void checkFocusCues(Checks& t);
void checkSelectedRows(Checks& t, const Window& w, const std::string& scheme);
void checkColoursAtRunTime(Checks& t);
void runUnderDarkSystemColours(Checks& t);
void checkDarkSystemColours(Checks& t);
GuiObjects settledObjects(const Window& w);
void checkNothingLeftBehind(Checks& t, const Window& w, const GuiObjects& before, const std::string& after);
void checkKeyboard(Checks& t);
void checkTextIsReadOnly(Checks& t);
void checkClicksAndKeys(Checks& t);
void checkDpiChanges(Checks& t);
void randomActions(Checks& t, unsigned seed, int steps);

}  // namespace antropo::window_test
