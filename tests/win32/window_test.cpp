// The Windows window driven in this process, as its user drives it: real
// key presses and clicks through the system's input queue, the program's
// own message loop, and then what the user sees (the screen's pixels, read
// back from the X server under Wine) and what a screen reader reads (the
// controls' accessible objects). The desktop's colours and high-contrast
// state reach the window through its SystemColourSource; a black system
// scheme, which Wine reads only as a program starts, is tried in a second
// run of this test started under it (--dark). Fonts and places at every
// DPI, the keyboard, focus cues, clicks, the screen reader's answer, random
// actions (--soak for the long run) and what the window leaves behind in
// GDI objects, device contexts, windows and icons are all checked here;
// --layout checks the places, fonts and fills at the screen's DPI and after
// DPI changes alone.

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
#include "screen_rule.h"
#include "gui_objects.h"
#include "look_checks.h"
#include "main_window.h"
#include "text.h"
#include "window_ids.h"
#include "walk.h"
#include "window_layout.h"

using namespace antropo;
using namespace antropo::driver;

namespace {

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
    HWND list(int column) const { return control(layout::Array::List1, column); }
    HWND option(int frame, int sex) const {
        return control(frame == 0 ? layout::Array::Option1 : layout::Array::Option2, sex);
    }
    HWND text() const { return control(layout::Array::Text1, 0); }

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
    // The row two below the top, or as near as the list scrolls, as the user
    // scrolls a row into the middle before clicking it: a row half in sight
    // at the bottom would scroll up under a pointer that stays put.
    void clickRow(int column, int row, bool controlKey = false) const {
        SendMessageW(list(column), LB_SETTOPINDEX, static_cast<WPARAM>(row > 2 ? row - 2 : 0), 0);
        pump();
        RECT item{};
        SendMessageW(list(column), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        clickAt(list(column), {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, controlKey);
    }
    void clickOption(int frame, int sex) const {
        RECT r{};
        GetClientRect(option(frame, sex), &r);
        clickAt(option(frame, sex), {r.bottom / 2, r.bottom / 2});
    }
    // Tab until `wanted` has the focus; false if it never does.
    bool tabTo(HWND wanted, bool shift = false) const {
        for (int i = 0; i < 10 && GetFocus() != wanted; ++i) press(VK_TAB, shift);
        return GetFocus() == wanted;
    }

private:
    HWND handle_ = nullptr;
};

std::wstring accessibleText(HWND control, long child, bool name) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))) || !accessible)
        return L"(no accessible object)";
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    const HRESULT hr = name ? accessible->get_accName(which, &text) : accessible->get_accDescription(which, &text);
    std::wstring result = SUCCEEDED(hr) && text ? std::wstring(text) : std::wstring();
    if (text) SysFreeString(text);
    accessible->Release();
    return result;
}

// The answer written out for a row and the two frames' sexes.
std::wstring answerFor(int row, int weightSex, int heightSex) {
    return widen(expected::answer(static_cast<std::size_t>(row), static_cast<std::size_t>(weightSex),
                                  static_cast<std::size_t>(heightSex)));
}

int selectedRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

std::vector<std::wstring> rowsOf(HWND list);
expected::Screen screenOf(const Window& w, bool withAnswers);

// The shared walk with real key presses and clicks through the system's
// input queue (a tap is a click here). After each step the window keeps
// the shared rule, every option and every column's current row carrying
// the live answer as a screen reader reads it, shows what the walk expects
// and has the focus where it says: the walk holds the moments at which a
// window that wrote the answer only onto the control with the focus spoke
// an old one, coming back to an option or a column after a change elsewhere.
void checkAnswerEverywhere(Checks& t) {
    t.group("the shared walk, the answer on every option and current row");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    auto focused = [&](const expected::Focus& f) -> HWND {
        switch (f.on) {
            case expected::Focus::On::Text: return w.text();
            case expected::Focus::On::Option: return w.option(static_cast<int>(f.frame), static_cast<int>(f.sex));
            case expected::Focus::On::List: return w.list(static_cast<int>(f.column));
        }
        return nullptr;
    };
    auto shows = [&](const expected::Shows& want, const std::string& step) {
        t.equal(expected::problemAgainst(screenOf(w, true), want), std::string(), step);
        t.check(GetFocus() == focused(want.focus), step + ": the focus is where the walk says");
    };
    shows(expected::kStartUp, "start-up");
    for (const expected::Step& s : expected::kWalk) {
        if (std::getenv("ANTROPO_TRACE")) std::printf("step %s\n", std::string(s.name).c_str()), std::fflush(stdout);
        const expected::Action& a = s.action;
        if (a.onRow()) {
            w.clickRow(static_cast<int>(a.column), a.row);
        } else if (a.onOption()) {
            w.clickOption(static_cast<int>(a.frame), static_cast<int>(a.sex));
        } else {
            pressKey(a.key);
            w.pump();
        }
        shows(s.after, std::string(s.name));
    }
    // The names a reader tells the controls apart by.
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex)
            t.equal(accessibleText(w.option(frame, sex), CHILDID_SELF, true),
                    widen(expected::kOptionNames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(sex)]),
                    "option " + std::to_string(frame) + "," + std::to_string(sex) + "'s name");
    for (int column = 0; column < 3; ++column)
        t.equal(accessibleText(w.list(column), CHILDID_SELF, true),
                widen(expected::kColumnCaptions[static_cast<std::size_t>(column)]), "column's name");
    t.equal(accessibleText(w.text(), CHILDID_SELF, true), widen(expected::kTextName), "the text box's name");
    // A reader names a list by the caption just before it.
    for (int column = 0; column < 3; ++column) {
        HWND before = GetWindow(w.list(column), GW_HWNDPREV);
        t.check(before == w.control(layout::Array::Label1, column + 1),
                "the caption precedes list " + std::to_string(column));
        t.equal(windowText(before), widen(expected::kColumnCaptions[static_cast<std::size_t>(column)]),
                "caption before list " + std::to_string(column));
    }
}

// A screen reader as Windows tells it: the events it is sent, heard in order
// as the program's loop delivers them, and what it reads when it hears one.
// It speaks when told of the focus, and again when the control it is on
// changes its description, state, selection, name or value.
class Reader {
public:
    Reader() {
        current_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, heard, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() {
        if (hook_) UnhookWinEvent(hook_);
        current_ = nullptr;
    }
    bool listening() const { return hook_ != nullptr; }

    struct Said {
        HWND control;
        std::wstring answer;  // the description of the option, or of the list's current row
        int row;              // the list's current row, or whether the option is on (1) or off (0)
    };
    std::vector<Said> take() { return std::exchange(said_, {}); }

private:
    static void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND control, LONG object, LONG, DWORD, DWORD) {
        if (!current_ || object != OBJID_CLIENT) return;
        Reader& r = *current_;
        if (event == EVENT_OBJECT_FOCUS) r.on_ = control;
        else if (control != r.on_) return;
        switch (event) {
            case EVENT_OBJECT_FOCUS: case EVENT_OBJECT_DESCRIPTIONCHANGE: case EVENT_OBJECT_STATECHANGE:
            case EVENT_OBJECT_SELECTION: case EVENT_OBJECT_NAMECHANGE: case EVENT_OBJECT_VALUECHANGE:
                break;
            default:
                return;
        }
        if (className(control) == L"ListBox") {
            const int row = static_cast<int>(SendMessageW(control, LB_GETCARETINDEX, 0, 0));
            r.said_.push_back({control, accessibleText(control, row + 1, false), row});
        } else {
            r.said_.push_back({control, accessibleText(control, CHILDID_SELF, false),
                               Button_GetCheck(control) == BST_CHECKED ? 1 : 0});
        }
    }

    static inline Reader* current_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    HWND on_ = nullptr;
    std::vector<Said> said_;
};

// A click that moves the focus to an option or a column and changes the
// choice there is said once, with the new answer: not first the control with
// the answer from before the click, then the change.
void checkClickSpokenOnce(Checks& t) {
    t.group("a click that moves the focus, said once");
    const TestColours colours;
    const Window w(colours);
    Reader reader;
    if (!t.check(w.handle() != nullptr && reader.listening(), "the window opens, the reader listens")) return;
    enum Target { Row, Option };
    struct Step {
        const char* what;
        Target target;
        int a, b;                       // the column and row, or the frame and sex
        int row, weightSex, heightSex;  // the answer afterwards
    };
    const Step steps[] = {
        {"from the text box to the weight's boy", Option, 0, 1, 0, 1, 0},
        {"from an option to age 5", Row, 0, 3, 3, 1, 0},
        {"from the age column to the weight column's third row", Row, 1, 2, 2, 1, 0},
        {"from a column to the height's boy", Option, 1, 1, 2, 1, 1},
        {"from the height's boy to the weight's girl", Option, 0, 0, 2, 0, 1},
        {"from an option to the height column's fifth row", Row, 2, 4, 4, 0, 1},
        {"to the weight's girl, already on", Option, 0, 0, 4, 0, 1},
        {"to age 6, already selected", Row, 0, 4, 4, 0, 1},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        reader.take();
        HWND clicked = s.target == Row ? w.list(s.a) : w.option(s.a, s.b);
        if (s.target == Row) w.clickRow(s.a, s.b);
        else w.clickOption(s.a, s.b);
        const std::vector<Reader::Said> said = reader.take();
        if (!t.equal(static_cast<int>(said.size()), 1, what + ": things said")) {
            for (const Reader::Said& x : said)
                t.equal(x.answer, std::wstring(), what + ": said on a " + (x.control == clicked ? "clicked" : "other") +
                                                      " control, row or on " + std::to_string(x.row));
            continue;
        }
        t.check(said[0].control == clicked, what + ": said on the clicked control");
        t.equal(said[0].row, s.target == Row ? s.b : 1, what + ": with the row chosen or the option on");
        t.equal(said[0].answer, answerFor(s.row, s.weightSex, s.heightSex), what + ": with the new answer");
    }
}

// A control's whole rectangle as the screen shows it: from the X server
// under Wine, not from the control's drawing.
class ScreenPixels {
public:
    explicit ScreenPixels(HWND control) {
        GetWindowRect(control, &rect_);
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

private:
    RECT rect_{};
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// The outline round the focused control after it scrolled: the two-pixel
// ring of its rectangle all in the outline's colour, and no line of that
// colour across its inside, where a scroll would have carried an edge.
void checkOutlineAfter(Checks& t, const Window& w, HWND control, const std::string& what) {
    const ScreenPixels shot(control);
    const COLORREF cue = RGB(0, 0, 0);  // black on the system's white window colour
    int ringWrong = 0, ring = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool onRing = x < 2 || y < 2 || x >= shot.width() - 2 || y >= shot.height() - 2;
            if (!onRing) continue;
            ++ring;
            ringWrong += shot.at(x, y) != cue;
        }
    t.check(ringWrong == 0, what + ": the outline is whole (" + std::to_string(ringWrong) + " of " +
                                std::to_string(ring) + " pixels of its ring are not the outline's colour)");
    // Inside the ring: a row or a column that is nearly all outline colour is an edge left behind.
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    RECT window{};
    GetWindowRect(control, &window);
    const int left = origin.x - window.left, top = origin.y - window.top;
    int stray = 0;
    for (int y = top; y < top + client.bottom; ++y) {
        int dark = 0;
        for (int x = left; x < left + client.right; ++x) dark += shot.at(x, y) == cue;
        stray += dark * 10 >= client.right * 9;
    }
    for (int x = left; x < left + client.right; ++x) {
        int dark = 0;
        for (int y = top; y < top + client.bottom; ++y) dark += shot.at(x, y) == cue;
        stray += dark * 10 >= client.bottom * 9;
    }
    t.equal(stray, 0, what + ": lines of the outline's colour inside the content");
    (void)w;
}

void checkOutlineSurvivesScrolling(Checks& t) {
    t.group("the outline after scrolling");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    for (int column = 0; column < 3; ++column) {
        if (!t.check(w.tabTo(w.list(column)), "Tab reaches column " + std::to_string(column))) continue;
        w.press(VK_END);
        Sleep(50);
        t.check(SendMessageW(w.list(column), LB_GETTOPINDEX, 0, 0) > 0, "End scrolls column " + std::to_string(column));
        checkOutlineAfter(t, w, w.list(column), "column " + std::to_string(column) + " after End");
        w.press(VK_HOME);
        Sleep(50);
        checkOutlineAfter(t, w, w.list(column), "column " + std::to_string(column) + " after Home");
    }
    if (t.check(w.tabTo(w.text()), "Tab reaches the text box")) {
        Sleep(50);
        checkOutlineAfter(t, w, w.text(), "the text box as Tab reaches it");
        for (int i = 0; i < 12; ++i) w.press(VK_DOWN);
        Sleep(50);
        t.check(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Down scrolls the text box");
        checkOutlineAfter(t, w, w.text(), "the text box after Down x 12");
        w.press(VK_TAB);
        Sleep(50);
        const ScreenPixels left(w.text());
        int dark = 0;
        for (int x = 0; x < left.width(); ++x) dark += left.at(x, 0) == RGB(0, 0, 0) && left.at(x, 1) == RGB(0, 0, 0);
        t.check(dark < left.width() / 2, "the text box's outline goes with the focus (" + std::to_string(dark) +
                                             " of its top edge's pixels still dark)");
    }
}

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

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// What the window holds when nothing is under way, against what it held
// before a stretch of use: nothing made meanwhile may stay.
void checkNothingLeftBehind(Checks& t, const GuiObjects& before, const std::string& after) {
    const GuiObjects now = countGuiObjects();
    std::printf("%s: %s (before: %ld GDI objects)\n", after.c_str(), show(now).c_str(), before.gdi);
    t.equal(now.gdi, before.gdi, "GDI objects held after " + after);
    if (now.dcs >= 0) t.equal(now.dcs, before.dcs, "device contexts held after " + after);
    if (now.user >= 0) t.equal(now.user, before.user, "USER objects held after " + after);
    t.equal(now.windows, before.windows, "windows after " + after);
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
    struct Scheme {
        const char* name;
        COLORREF back, text;
        bool high;
    };
    const Scheme schemes[] = {{"high contrast black", RGB(0, 0, 0), RGB(255, 255, 255), true},
                              {"high contrast white", RGB(255, 255, 255), RGB(0, 0, 0), true},
                              {"black without high contrast", RGB(0, 0, 0), RGB(255, 255, 255), false}};
    GuiObjects settled{};
    for (int round = 0; round < 3; ++round) {
        for (const Scheme& scheme : schemes) {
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
        if (round == 0) settled = countGuiObjects();
    }
    checkNothingLeftBehind(t, settled, "two more rounds of colour changes, keys and repaints");
    if (hook) UnhookWindowsHookEx(hook);
}

std::vector<std::wstring> rowsOf(HWND list) {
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

std::vector<std::wstring> expectedRows(const expected::Rows& table) {
    std::vector<std::wstring> rows;
    for (std::string_view row : table) rows.push_back(widen(row));
    return rows;
}

// Alt+F4, as the user closes a window from the keyboard.
void altF4() {
    INPUT inputs[4]{};
    const WORD keys[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

// What the keyboard does in the window, all of it the dialog manager's but
// for the text box's own two keys: the Tab order both ways, Escape and
// Enter doing nothing anywhere, the arrows turning a frame's options and
// never leaving the frame, the text box keeping its caret when Tab comes
// back to it, the focus kept while another window is active, and Alt+F4
// closing the window.
void checkKeyboard(Checks& t) {
    t.group("keyboard");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    t.check(GetFocus() == w.text(), "the text box has the focus at start");
    const HWND forwards[] = {w.option(0, 0), w.option(1, 0), w.list(0), w.list(1), w.list(2), w.text()};
    for (HWND next : forwards) {
        w.press(VK_TAB);
        t.check(GetFocus() == next, "Tab to control " + std::to_string(GetDlgCtrlID(next)));
    }
    for (int i = 4; i >= -1; --i) {
        HWND next = i >= 0 ? forwards[i] : w.text();
        w.press(VK_TAB, true);
        t.check(GetFocus() == next, "Shift+Tab to control " + std::to_string(GetDlgCtrlID(next)));
    }
    // Escape and Enter on every stop: the window stays, the focus too.
    t.check(w.tabTo(w.text()), "back to the text box");
    for (int stop = 0; stop < 6; ++stop) {
        const HWND focus = GetFocus();
        for (WORD vk : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
            w.press(vk);
            const std::string what = std::string(vk == VK_ESCAPE ? "Escape" : "Enter") + " on stop " +
                                     std::to_string(stop);
            if (!t.check(IsWindow(w.handle()) && IsWindowVisible(w.handle()), what + " leaves the window open")) return;
            t.check(GetFocus() == focus, what + " leaves the focus where it was");
        }
        w.press(VK_TAB);
    }
    // The arrows in each frame: the other option, on, its table in the column, and never out of the frame.
    for (int frame = 0; frame < 2; ++frame) {
        HWND girl = w.option(frame, 0), boy = w.option(frame, 1);
        t.check(w.tabTo(Button_GetCheck(girl) == BST_CHECKED ? girl : boy), "Tab reaches frame " + std::to_string(frame));
        for (WORD vk : {WORD(VK_DOWN), WORD(VK_UP), WORD(VK_RIGHT), WORD(VK_LEFT), WORD(VK_RIGHT), WORD(VK_DOWN)}) {
            const HWND before = GetFocus();
            w.press(vk);
            const HWND focus = GetFocus();
            const std::string what = "frame " + std::to_string(frame) + ", key " + std::to_string(vk);
            if (!t.check(focus == girl || focus == boy, what + ": the focus stays in the frame")) break;
            t.check(focus != before && Button_GetCheck(focus) == BST_CHECKED, what + ": the other option, on");
            const std::size_t sex = focus == girl ? 0 : 1;
            t.check(rowsOf(w.list(frame + 1)) == expectedRows(frame == 0 ? expected::kWeights[sex] : expected::kHeights[sex]),
                    what + ": the column shows its table");
        }
    }
    // The text box scrolled with the caret inside, left and come back to by Tab.
    t.check(w.tabTo(w.text()), "Tab reaches the text box");
    w.press(VK_NEXT);
    w.press(VK_DOWN);
    DWORD from = 0, to = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const LRESULT line = SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0);
    t.check(line > 0 && from == to && from > 0, "the text scrolled, the caret inside, nothing selected");
    w.press(VK_TAB);
    t.check(w.tabTo(w.text()), "Tab comes round to the text box");
    DWORD afterFrom = 0, afterTo = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&afterFrom), reinterpret_cast<LPARAM>(&afterTo));
    t.equal(static_cast<unsigned long>(afterTo - afterFrom), 0ul, "Tab into the text selects nothing");
    t.equal(static_cast<unsigned long>(afterFrom), static_cast<unsigned long>(from), "the caret stays where it was");
    t.equal(static_cast<long>(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0)), static_cast<long>(line),
            "the first visible line stays");
    // Another window in front and back again: the focus where the user left it.
    t.check(w.tabTo(w.list(1)), "Tab reaches the weight column");
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    w.pump();
    t.check(GetForegroundWindow() == other && GetFocus() != w.list(1), "another window is in front");
    SetForegroundWindow(w.handle());
    w.pump();
    t.check(GetFocus() == w.list(1), "back in the window, the focus is on the weight column again");
    DestroyWindow(other);
    w.pump();
    altF4();
    w.pump();
    t.check(!IsWindow(w.handle()), "Alt+F4 closes the window");
}

bool withinAPixel(long a, long b) { return a - b <= 1 && b - a <= 1; }

// The font a control is drawn in, read from its own handle.
LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (!handle || GetObjectW(handle, sizeof font, &font) != sizeof font) font = {};
    return font;
}

int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// The controls' font, their places, the client area and the icons at a DPI.
void checkAtDpi(Checks& t, const Window& w, int dpi) {
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    const std::string at = " at " + std::to_string(dpi) + " dpi";
    RECT client{};
    GetClientRect(w.handle(), &client);
    t.check(withinAPixel(client.right, px(6915)) && withinAPixel(client.bottom, px(5280)),
            "client area " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + at);
    for (const expected::Place& place : expected::kPlaces) {
        HWND control = nullptr;
        for (const layout::Control& c : layout::controls())
            if (layout::controlName(c) == place.name) control = GetDlgItem(w.handle(), controlId(c));
        RECT got{};
        GetWindowRect(control, &got);
        MapWindowPoints(HWND_DESKTOP, w.handle(), reinterpret_cast<POINT*>(&got), 2);
        t.check(withinAPixel(got.left, px(place.left)) && withinAPixel(got.top, px(place.top)) &&
                    withinAPixel(got.right - got.left, px(place.width)) &&
                    withinAPixel(got.bottom - got.top, px(place.height)),
                std::string(place.name) + at);
        const LOGFONTW font = fontOf(control);
        const std::string name(place.name);
        t.equal(std::wstring(font.lfFaceName), widen(expected::kFontFamily), name + " face" + at);
        t.equal(static_cast<int>(font.lfHeight), -MulDiv(expected::kFontPoints, dpi, 72), name + " size" + at);
        t.equal(static_cast<int>(font.lfCharSet), expected::kFontCharset, name + " character set");
        t.equal(static_cast<int>(font.lfWeight), expected::kFontWeight, name + " weight");
        t.check(!font.lfItalic && !font.lfUnderline && !font.lfStrikeOut, name + " plain");
    }
    // The title bar's icon drawn for this DPI: 16 pixels at 96, 24 at 144.
    const auto small = reinterpret_cast<HICON>(SendMessageW(w.handle(), WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(SendMessageW(w.handle(), WM_GETICON, ICON_BIG, 0));
    t.equal(iconWidth(small), MulDiv(16, dpi, 96), "the small icon's width" + at);
    t.equal(iconWidth(big), MulDiv(32, dpi, 96), "the large icon's width" + at);
}

// Whether an icon the window gave up is gone: destroyed, or the handle
// handed on to one of the icons it shows now.
bool iconFreed(HWND window, HICON old) {
    ICONINFO info{};
    if (!old || !GetIconInfo(old, &info)) return true;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return old == reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)) ||
           old == reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
}

// Moved to monitors of other DPIs and back, as Windows tells a per-monitor
// aware window: WM_DPICHANGED with the rectangle it suggests. The font,
// places and icons follow, the captions' words stay whole and centred, the
// icons replaced are destroyed, and a second round holds no more objects.
void checkDpiChanges(Checks& t) {
    t.group("DPI changes");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    const int startDpi = systemDpi();
    checkAtDpi(t, w, startDpi);
    checkCaptionInk(t, w.handle(), startDpi);
    checkCaptionFills(t, w.handle(), startDpi, "default colours at " + std::to_string(startDpi) + " dpi");
    GuiObjects before{};
    for (int round = 0; round < 2; ++round) {
        for (int dpi : {144, 96, 120, startDpi}) {
            const auto small = reinterpret_cast<HICON>(SendMessageW(w.handle(), WM_GETICON, ICON_SMALL, 0));
            const auto big = reinterpret_cast<HICON>(SendMessageW(w.handle(), WM_GETICON, ICON_BIG, 0));
            RECT frame{0, 0, MulDiv(6915, dpi, 1440), MulDiv(5280, dpi, 1440)};
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(w.handle(), GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongPtrW(w.handle(), GWL_EXSTYLE)));
            RECT now{};
            GetWindowRect(w.handle(), &now);
            RECT suggested{now.left, now.top, now.left + frame.right - frame.left, now.top + frame.bottom - frame.top};
            SendMessageW(w.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            w.pump();
            const std::string at = " at " + std::to_string(dpi) + " dpi";
            t.check(iconFreed(w.handle(), small) && iconFreed(w.handle(), big), "the icons replaced" + at + " are destroyed");
            if (round > 0) continue;
            checkAtDpi(t, w, dpi);
            // The captions' words whole and centred in the new font: nothing clipped.
            checkCaptionInk(t, w.handle(), dpi);
            if (dpi == 144) checkCaptionFills(t, w.handle(), dpi, "colours after a change to 144 dpi");
        }
        if (round == 0) before = countGuiObjects();
    }
    checkNothingLeftBehind(t, before, "another round of DPI changes");
}

// The window as the shared rule reads a screen: each list's rows and
// selected row, the options on, and (withAnswers) the answer as a screen
// reader reads it from every option and every column's current row.
expected::Screen screenOf(const Window& w, bool withAnswers) {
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
std::string problem(const Window& w) { return expected::problemWith(screenOf(w, false)); }

// The text box takes no typing; the keys that read and select still work.
void checkTextIsReadOnly(Checks& t) {
    t.group("read-only text");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    const std::wstring before = windowText(w.text());
    for (WORD vk : {WORD('A'), WORD(VK_DELETE), WORD(VK_BACK), WORD(VK_RETURN)}) w.press(vk);
    t.check(windowText(w.text()) == before, "typing changes nothing");
    w.press(VK_NEXT);
    w.press(VK_NEXT);
    t.check(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Page Down scrolls");
    key(VK_HOME, false, true);
    key(VK_END, true, true);
    w.pump();
    DWORD from = 0, to = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    t.check(to > from, "Shift+Ctrl+End selects");
}

// Clicks on rows and keys in a column move all three; the options switch
// their column alone and keep the row.
void checkClicksAndKeys(Checks& t) {
    t.group("linked columns");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    for (int column = 0; column < 3; ++column)
        for (int row : {1, 4}) {
            w.clickRow(column, row);
            bool linked = true;
            for (int c = 0; c < 3; ++c) linked &= selectedRow(w.list(c)) == row;
            t.check(linked, "click row " + std::to_string(row) + " of column " + std::to_string(column));
        }
    w.clickRow(2, 5);
    t.check(selectedRow(w.list(0)) == 5 && selectedRow(w.list(1)) == 5,
            "last height row selects age 7 (rows " + std::to_string(selectedRow(w.list(0))) + ", " +
                std::to_string(selectedRow(w.list(1))) + ", " + std::to_string(selectedRow(w.list(2))) + ")");
    w.press(VK_UP);
    t.check(selectedRow(w.list(0)) == 4 && selectedRow(w.list(2)) == 4, "Up moves all three");
    w.press(VK_HOME);
    t.equal(selectedRow(w.list(1)), 0, "Home");
    w.press(VK_END);
    t.equal(selectedRow(w.list(0)), 5, "End");
    w.clickRow(0, 5, true);
    t.equal(problem(w), std::string(), "Ctrl+click on the selected row");
    key(VK_SPACE, false, true);
    w.pump();
    t.equal(problem(w), std::string(), "Ctrl+Space");

    t.group("sex switches");
    w.clickRow(0, 3);
    w.clickOption(0, 1);
    t.check(rowsOf(w.list(1)) == expectedRows(expected::kWeights[1]), "boys' weights");
    t.equal(selectedRow(w.list(1)), 3, "row kept");
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[0]), "heights untouched");
    t.check(Button_GetCheck(w.option(1, 0)) == BST_CHECKED, "height frame left alone");
    w.clickOption(1, 1);
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[1]) &&
                rowsOf(w.list(1)) == expectedRows(expected::kWeights[1]),
            "boys' heights");
    w.clickOption(1, 1);
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[1]) && selectedRow(w.list(2)) == 3,
            "the option already on");
    t.check(w.tabTo(w.option(0, 1)), "Tab reaches the weight frame's option that is on");
    w.press(VK_LEFT);
    t.check(Button_GetCheck(w.option(0, 0)) == BST_CHECKED && rowsOf(w.list(1)) == expectedRows(expected::kWeights[0]),
            "Left in the weight frame: girls");
    t.equal(selectedRow(w.list(1)), 3, "row kept after the arrow");
    t.equal(problem(w), std::string(), "consistent");
}

// The focus seen at a glance on every Tab stop: as it arrives, at least an
// outline two pixels wide round the control changes by 3:1.
void checkFocusCues(Checks& t, const Window& w, const std::string& scheme) {
    t.check(w.tabTo(w.text()), scheme + ": Tab reaches the text box");
    for (int stop = 1; stop <= 6; ++stop) {
        Sleep(50);
        const Screenshot before(w.handle());
        w.press(VK_TAB);
        Sleep(50);
        const Screenshot after(w.handle());
        HWND focus = GetFocus();
        RECT r{};
        GetClientRect(focus, &r);
        const int outline = 4 * (r.right + r.bottom);
        const int changed = after.changedFrom(before, focus, 3.0);
        t.check(changed >= outline * 6 / 10, scheme + ": Tab " + std::to_string(stop) + " to " +
                                                 std::to_string(GetDlgCtrlID(focus)) + ": " + std::to_string(changed) +
                                                 " pixels change by 3:1, an outline is " + std::to_string(outline));
    }
}

void checkFocusCues(Checks& t) {
    t.group("focus cues");
    const TestColours colours;
    const Window w(colours);
    if (t.check(w.handle() != nullptr, "the window opens")) checkFocusCues(t, w, "default colours");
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
    checkSelectedRows(t, w, "black system colours");
}

// Seeded random clicks and keys; after each the window is consistent and
// the focus on a control that takes it. A failure names the seed and step.
void randomActions(Checks& t, unsigned seed, int steps) {
    t.group("random actions");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    std::mt19937 random(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const WORD keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE, VK_LEFT, VK_RIGHT, VK_TAB};
    const HWND stops[] = {w.text(),    w.list(0),      w.list(1),      w.list(2),
                          w.option(0, 0), w.option(0, 1), w.option(1, 0), w.option(1, 1)};
    for (int step = 0; step < steps; ++step) {
        std::string action;
        switch (pick(5)) {
            case 4: {  // anywhere in the window: captions, frames, gaps, the text
                RECT client{};
                GetClientRect(w.handle(), &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(w.handle(), at);
                action = "click window at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 0: {
                HWND list = w.list(pick(3));
                RECT client{};
                GetClientRect(list, &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(list, at, pick(4) == 0);
                action = "click list at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 1: {
                const int frame = pick(2), sex = pick(2);
                w.clickOption(frame, sex);
                action = "option " + std::to_string(frame) + "," + std::to_string(sex);
                break;
            }
            default: {
                const WORD vk = keys[pick(static_cast<int>(std::size(keys)))];
                const bool shift = pick(5) == 0, control = pick(5) == 0;
                key(vk, shift, control);
                action = "key " + std::to_string(vk);
                break;
            }
        }
        w.pump();
        std::string wrong = problem(w);
        if (wrong.empty() && std::find(std::begin(stops), std::end(stops), GetFocus()) == std::end(stops))
            wrong = "the focus is on no control that takes it";
        if (!t.check(wrong.empty(), "seed " + std::to_string(seed) + " step " + std::to_string(step) + " (" +
                                        action + "): " + wrong))
            return;
    }
}


}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    unsigned seed = 20261218u;
    int steps = 300;
    if (const char* s = std::getenv("ANTROPO_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    if (const char* s = std::getenv("ANTROPO_STEPS")) steps = std::atoi(s);
    Checks t;
    if (t.check(MainWindow::registerClass(GetModuleHandleW(nullptr)), "the window class registers")) {
        if (mode == L"--dark") {
            checkDarkSystemColours(t);
        } else if (mode == L"--soak") {
            randomActions(t, seed, steps);
        } else if (mode == L"--layout") {
            std::printf("screen: %d dpi\n", systemDpi());
            checkDpiChanges(t);
        } else {
            checkAnswerEverywhere(t);
            checkClickSpokenOnce(t);
            checkOutlineSurvivesScrolling(t);
            checkColoursAtRunTime(t);
            runUnderDarkSystemColours(t);
            checkKeyboard(t);
            checkTextIsReadOnly(t);
            checkClicksAndKeys(t);
            checkFocusCues(t);
            checkDpiChanges(t);
            randomActions(t, seed, steps);
        }
    }
    const int result = t.finish();
    CoUninitialize();
    return result;
}
