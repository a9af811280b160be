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
#include "gui_objects.h"
#include "look_checks.h"
#include "main_window.h"
#include "text.h"
#include "window_ids.h"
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

// The schemes the test sets: surfaces in `back`, text in `text`.
struct Scheme {
    const char* name;
    COLORREF back, text;
    bool high;
};
const Scheme kSchemes[] = {{"high contrast black", RGB(0, 0, 0), RGB(255, 255, 255), true},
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

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int selectedRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

// The twelve moments of a screen reader user's walk at which a window that
// wrote the answer only onto the control with the focus spoke an old one:
// coming back to an option or a column after a change made elsewhere. After
// each step every option and every column's current row must carry the live
// answer, written out here as the row and the two frames' sexes.
void checkAnswerEverywhere(Checks& t) {
    t.group("the answer on every option and current row");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    enum Do { Click, Key, ShiftKey, ClickOption, TabTo, ShiftTabTo };
    struct Step {
        const char* what;
        Do action;
        int a, b;  // the column and row, the key, or the frame and sex; TabTo: focus stop (see stops)
        int row, weightSex, heightSex;  // the live state afterwards
    };
    // Focus stops for TabTo: 0 text, 1-2 the frames' checked options (frame), 3-5 the columns.
    auto stop = [&](int n) -> HWND {
        if (n == 0) return w.text();
        if (n <= 2) {
            const int frame = n - 1;
            return Button_GetCheck(w.option(frame, 0)) == BST_CHECKED ? w.option(frame, 0) : w.option(frame, 1);
        }
        return w.list(n - 3);
    };
    const Step steps[] = {
        {"click age 5", Click, 0, 3, 3, 0, 0},
        {"age 6 with Down", Key, VK_DOWN, 0, 4, 0, 0},
        {"1: Shift+Tab to the height option", ShiftTabTo, 2, 0, 4, 0, 0},
        {"2: Shift+Tab to the weight option", ShiftTabTo, 1, 0, 4, 0, 0},
        {"weight set to boy with Right", Key, VK_RIGHT, 0, 4, 1, 0},
        {"3: Tab to the height option", TabTo, 2, 0, 4, 1, 0},
        {"4: Tab to the height list", TabTo, 5, 0, 4, 1, 0},
        {"age 7 with Down", Key, VK_DOWN, 0, 5, 1, 0},
        {"5: Tab to the weight option", TabTo, 1, 0, 5, 1, 0},
        {"height boy clicked", ClickOption, 1, 1, 5, 1, 1},
        {"6: click on the height boy, already on", ClickOption, 1, 1, 5, 1, 1},
        {"weight girl clicked", ClickOption, 0, 0, 5, 0, 1},
        {"7: click on the weight girl, already on", ClickOption, 0, 0, 5, 0, 1},
        {"age 5 clicked", Click, 0, 3, 3, 0, 1},
        {"8: click on age 5, already selected", Click, 0, 3, 3, 0, 1},
        {"9: Tab to the weight option", TabTo, 1, 0, 3, 0, 1},
        {"10: Tab to the height option, boy", TabTo, 2, 0, 3, 0, 1},
        {"Tab to the age column", TabTo, 3, 0, 3, 0, 1},
        {"age 4 with Up", Key, VK_UP, 0, 2, 0, 1},
        {"11: Tab to the weight list", TabTo, 4, 0, 2, 0, 1},
        {"12: back to the weight option", ShiftTabTo, 1, 0, 2, 0, 1},
    };
    for (const Step& s : steps) {
        if (std::getenv("ANTROPO_TRACE")) std::printf("step %s\n", s.what), std::fflush(stdout);
        switch (s.action) {
            case Click: w.clickRow(s.a, s.b); break;
            case Key: w.press(static_cast<WORD>(s.a)); break;
            case ShiftKey: w.press(static_cast<WORD>(s.a), true); break;
            case ClickOption: w.clickOption(s.a, s.b); break;
            case TabTo: t.check(w.tabTo(stop(s.a)), std::string(s.what) + ": the focus arrives"); break;
            case ShiftTabTo: t.check(w.tabTo(stop(s.a), true), std::string(s.what) + ": the focus arrives"); break;
        }
        const std::wstring want = answerFor(s.row, s.weightSex, s.heightSex);
        for (int frame = 0; frame < 2; ++frame)
            for (int sex = 0; sex < 2; ++sex)
                t.equal(accessibleText(w.option(frame, sex), CHILDID_SELF, false), want,
                        std::string(s.what) + ": option " + std::to_string(frame) + "," + std::to_string(sex));
        for (int column = 0; column < 3; ++column) {
            const int row = selectedRow(w.list(column));
            t.equal(row, s.row, std::string(s.what) + ": column " + std::to_string(column) + "'s row");
            t.equal(accessibleText(w.list(column), row + 1, false), want,
                    std::string(s.what) + ": column " + std::to_string(column) + "'s current row");
        }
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

// A screen reader as Windows tells it: the events it is sent and what it
// reads when it hears one. It hears them as a reader's in-process helper
// does, inside the call that raised each (an in-context hook), so what it
// reads at a focus event is what the window held at that moment, not what
// it held once the click was over. It speaks when told of the focus, and
// again when the control it is on changes its description, state,
// selection, name or value.
class Reader {
public:
    Reader() {
        current_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, GetModuleHandleW(nullptr), heard,
                                GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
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

// Where the focus outline lies on the screen: two pixels wide at 96 dpi,
// scaled with the DPI; inside an option, and on the border of a list or the
// text box, which scroll their insides, as wide as that border.
constexpr int kOutlineAt96 = 2;
struct Ring {
    RECT rect;  // the screen's coordinates
    int width;
};
Ring outlineRing(HWND control, int dpi) {
    RECT window{};
    GetWindowRect(control, &window);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const int border = origin.x - window.left;
    const int width = MulDiv(kOutlineAt96, dpi, 96);
    return {window, border > 0 && border < width ? border : width};
}

double contrastOf(COLORREF a, COLORREF b) {
    return testing::wcagContrast({GetRValue(a), GetGValue(a), GetBValue(a)}, {GetRValue(b), GetGValue(b), GetBValue(b)});
}

std::string showColour(COLORREF c) {
    return testing::show(testing::Pixel{GetRValue(c), GetGValue(c), GetBValue(c)});
}

// The outline against what it touches, at every pixel of its four edges
// (the corners left out): its outermost pixel against the one just outside
// it, its innermost against the one just inside, where that one is part of
// a surface (three pixels alike along the edge and three deep), not the ink
// of a row's words cut off by the column's edge. The scroll bars are left
// out: their theme's colours, not the system's, and a track, a thumb and
// arrows of their own that no one colour beside them stands out from all
// of. So is an option's round indicator under a scheme this test sets: the
// control draws it in the system's own colours, which the test's scheme
// does not reach.
struct OutlineContrast {
    double outside = 21, inside = 21;  // the least found
    std::string worstOutside, worstInside;
};
OutlineContrast outlineContrast(HWND control, int dpi, bool schemeSetByTest) {
    const Ring ring = outlineRing(control, dpi);
    RECT around = ring.rect;
    InflateRect(&around, 1, 1);
    const ScreenPixels shot(around);
    const int w = ring.rect.right - ring.rect.left, h = ring.rect.bottom - ring.rect.top, n = ring.width;
    OutlineContrast result;
    // A point of an edge, `depth` pixels in from the ring's outside (-1 just outside it).
    auto at = [&](int edge, int along, int depth) {
        switch (edge) {
            case 0: return shot.at(1 + along, 1 + depth);
            case 1: return shot.at(1 + along, h - depth);
            case 2: return shot.at(1 + depth, 1 + along);
            default: return shot.at(w - depth, 1 + along);
        }
    };
    auto note = [](double& least, std::string& where, double ratio, COLORREF cue, COLORREF by, int edge, int along) {
        if (ratio >= least) return;
        least = ratio;
        const char* edges[] = {"top", "bottom", "left", "right"};
        where = showColour(cue) + " by " + showColour(by) + " on the " + edges[edge] + " edge at " + std::to_string(along);
    };
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const int clientRight = origin.x - ring.rect.left + client.right;  // the scroll bar beyond
    auto surface = [&](int edge, int along, int depth) {
        const COLORREF c = at(edge, along, depth);
        const int deeper = depth < 0 ? -1 : 1;
        return at(edge, along - 1, depth) == c && at(edge, along + 1, depth) == c &&
               at(edge, along, depth + deeper) == c && at(edge, along, depth + 2 * deeper) == c;
    };
    const int indicator = className(control) == L"Button" ? MulDiv(240, dpi, 1440) : 0;
    for (int edge = 0; edge < 4; ++edge) {
        const int length = edge < 2 ? w : h;
        for (int along = n + 1; along < length - n - 1; ++along) {
            if (surface(edge, along, -1))
                note(result.outside, result.worstOutside, contrastOf(at(edge, along, 0), at(edge, along, -1)),
                     at(edge, along, 0), at(edge, along, -1), edge, along);
            const bool scrollBar = edge == 3 ? clientRight < w - n : edge < 2 && along >= clientRight;
            const bool round = edge == 2 || (edge < 2 && along < indicator);
            if (!scrollBar && !(schemeSetByTest && indicator && round) && surface(edge, along, n))
                note(result.inside, result.worstInside, contrastOf(at(edge, along, n - 1), at(edge, along, n)),
                     at(edge, along, n - 1), at(edge, along, n), edge, along);
        }
    }
    return result;
}

// The focus outline of every Tab stop against both of its sides, 3:1 or
// more, and an option's label 4.5:1 on its fill while it has the focus. A
// column is outlined with its first row selected, whose highlight touches
// the outline's inner side.
void checkOutlineContrast(Checks& t, const Window& w, const std::string& scheme, int dpi, bool schemeSetByTest) {
    t.check(w.tabTo(w.text()), scheme + ": Tab reaches the text box");
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    for (int stop = 0; stop < 6; ++stop) {
        HWND focus = GetFocus();
        const bool list = className(focus) == L"ListBox";
        if (list) w.press(VK_HOME);
        Sleep(50);
        const std::string what = scheme + ": the outline of control " + std::to_string(GetDlgCtrlID(focus));
        const OutlineContrast c = outlineContrast(focus, dpi, schemeSetByTest);
        t.check(c.outside >= 3.0, what + " against its outside: " + std::to_string(c.outside) + ", " + c.worstOutside);
        t.check(c.inside >= 3.0, what + " against its inside: " + std::to_string(c.inside) + ", " + c.worstInside);
        if (className(focus) == L"Button") {
            RECT r{};
            GetClientRect(focus, &r);
            const int ring = outlineRing(focus, dpi).width;
            const testing::CaptionLook look =
                Screenshot(w.handle()).measure(focus, RECT{px(240), ring, r.right - ring, r.bottom - ring});
            t.check(look.contrast >= 4.5, scheme + ": the focused option " + std::to_string(GetDlgCtrlID(focus)) +
                                              "'s label " + testing::show(look.text) + " on " +
                                              testing::show(look.fill) + ": " + std::to_string(look.contrast));
        }
        w.press(VK_TAB);
    }
}

// How many pixels in from an edge, at a point of it, a control differs from
// another look of it: the width of an outline drawn there.
int widthAt(const ScreenPixels& now, const ScreenPixels& before, int x, int y, int dx, int dy) {
    int n = 0;
    while (x >= 0 && y >= 0 && x < now.width() && y < now.height() && now.at(x, y) != before.at(x, y))
        ++n, x += dx, y += dy;
    return n;
}

// Which of the controls that take the focus show an outline: three in five
// pixels of the ring where it is drawn changed by 3:1 from how the control
// looks without the focus.
class OutlineWatch {
public:
    OutlineWatch(const Window& w, int dpi) : w_(w), dpi_(dpi) {
        stops_ = {w.text(), w.option(0, 0), w.option(0, 1), w.option(1, 0), w.option(1, 1),
                  w.list(0), w.list(1),     w.list(2)};
        for (HWND stop : stops_) unfocused_.emplace_back(stop, ScreenPixels(stop));
    }
    // Taken again while `control` has no focus: the text box at the start, say.
    void retake(HWND control) {
        for (auto& [stop, look] : unfocused_)
            if (stop == control) look = ScreenPixels(stop);
    }
    std::vector<HWND> outlined() const {
        std::vector<HWND> found;
        for (const auto& [stop, before] : unfocused_) {
            const ScreenPixels now(stop);
            const int n = outlineRing(stop, dpi_).width;
            int ring = 0, changed = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x) {
                    if (x >= n && y >= n && x < now.width() - n && y < now.height() - n) continue;
                    ++ring;
                    changed += contrastOf(now.at(x, y), before.at(x, y)) >= 3.0;
                }
            if (changed * 5 >= ring * 3) found.push_back(stop);
        }
        return found;
    }

private:
    const Window& w_;
    int dpi_;
    std::vector<HWND> stops_;
    std::vector<std::pair<HWND, ScreenPixels>> unfocused_;
};

// The outline on exactly one control, the one with the focus, after every
// way of moving the focus: the control the user leaves loses its outline.
void checkOneOutline(Checks& t) {
    t.group("the outline on one control");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    Sleep(50);
    OutlineWatch watch(w, systemDpi());
    t.check(w.tabTo(w.option(0, 0)), "Tab leaves the text box");
    Sleep(50);
    watch.retake(w.text());
    enum Do { Tab, ShiftTab, Key, ClickRow, ClickOption };
    struct Step {
        const char* what;
        Do action;
        int a, b;
    };
    const Step steps[] = {
        {"Tab to the height frame", Tab, 0, 0},        {"Tab to the age column", Tab, 0, 0},
        {"Tab to the weight column", Tab, 0, 0},       {"Tab to the height column", Tab, 0, 0},
        {"Tab to the text box", Tab, 0, 0},            {"Shift+Tab to the height column", ShiftTab, 0, 0},
        {"a click on the age column", ClickRow, 0, 3}, {"a click on the weight column", ClickRow, 1, 1},
        {"a click on the height column", ClickRow, 2, 4}, {"a click on the weight's boy", ClickOption, 0, 1},
        {"a click on the age column", ClickRow, 0, 2}, {"a click on the height's boy", ClickOption, 1, 1},
        {"Left to the height's girl", Key, VK_LEFT, 0}, {"a click on the weight column", ClickRow, 1, 0},
        {"Shift+Tab to the age column", ShiftTab, 0, 0},
    };
    for (const Step& s : steps) {
        switch (s.action) {
            case Tab: w.press(VK_TAB); break;
            case ShiftTab: w.press(VK_TAB, true); break;
            case Key: w.press(static_cast<WORD>(s.a)); break;
            case ClickRow: w.clickRow(s.a, s.b); break;
            case ClickOption: w.clickOption(s.a, s.b); break;
        }
        Sleep(50);
        const std::vector<HWND> outlined = watch.outlined();
        std::string which;
        for (HWND h : outlined) which += " " + std::to_string(GetDlgCtrlID(h));
        t.check(outlined.size() == 1 && outlined[0] == GetFocus(),
                std::string(s.what) + ": outlined:" + which + ", the focus on " + std::to_string(GetDlgCtrlID(GetFocus())));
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

// What the window holds once everything it was asked to do is done and it
// has painted itself whole, every part of it, at that moment: so the same
// steps give the same count in every run, however the machine's load spread
// the paints between them, and an object leaked by any paint shows at once.
GuiObjects settledObjects(const Window& w) {
    w.pump();
    RedrawWindow(w.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    w.pump();
    return countGuiObjects();
}

// What the window holds when nothing is under way, against what it held
// before a stretch of use: nothing made meanwhile may stay.
void checkNothingLeftBehind(Checks& t, const Window& w, const GuiObjects& before, const std::string& after) {
    const GuiObjects now = settledObjects(w);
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

// From the screen at a DPI the window was moved to: a column's selected row
// as tall as a line of the font at that DPI, so that rows never overlap, and
// the outline as wide as that DPI makes it, inside an option and on a list's
// border.
void checkRowsAndOutlineAt(Checks& t, const Window& w, int dpi) {
    const std::string at = " at " + std::to_string(dpi) + " dpi";
    HFONT font = CreateFontW(-MulDiv(expected::kFontPoints, dpi, 72), 0, 0, 0, expected::kFontWeight, FALSE, FALSE,
                             FALSE, static_cast<BYTE>(expected::kFontCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, widen(expected::kFontFamily).c_str());
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);

    // The third row chosen in the age column: the weight column shows it in
    // its quieter fill, a band down its right side, clear of the words.
    w.clickRow(0, 2);
    Sleep(50);
    {
        HWND list = w.list(1);
        const ScreenPixels shot(list);
        const Ring ring = outlineRing(list, dpi);
        RECT client{};
        GetClientRect(list, &client);
        POINT origin{0, 0};
        ClientToScreen(list, &origin);
        const int x = origin.x - ring.rect.left + client.right - 3, top = origin.y - ring.rect.top;
        const COLORREF rows = shot.at(x, top);
        int y = top;
        while (y < top + client.bottom && shot.at(x, y) == rows) ++y;
        const COLORREF band = shot.at(x, y);
        int height = 0;
        while (y < top + client.bottom && shot.at(x, y) == band) ++y, ++height;
        t.check(height >= metrics.tmHeight && height <= metrics.tmHeight + 2,
                "the selected row is " + std::to_string(height) + " px tall, a line of the font " +
                    std::to_string(metrics.tmHeight) + at);
    }
    // An option and then a column, each looked at without the focus and with it.
    const int width = MulDiv(kOutlineAt96, dpi, 96);
    HWND girl = w.option(0, 0), boy = w.option(0, 1);
    HWND option = Button_GetCheck(girl) == BST_CHECKED ? girl : boy;
    const ScreenPixels plainOption(option), plainList(w.list(1));
    if (t.check(w.tabTo(option), "Tab reaches the weight frame" + at)) {
        Sleep(50);
        const ScreenPixels now(option);
        const int right = now.width() - 1, bottom = now.height() - 1, x = now.width() * 7 / 8;
        t.equal(widthAt(now, plainOption, right, now.height() / 2, -1, 0), width, "the option's outline on its right" + at);
        t.equal(widthAt(now, plainOption, x, 0, 0, 1), width, "the option's outline along its top" + at);
        t.equal(widthAt(now, plainOption, x, bottom, 0, -1), width, "the option's outline along its bottom" + at);
    }
    if (t.check(w.tabTo(w.list(1)), "Tab reaches the weight column" + at)) {
        Sleep(50);
        const ScreenPixels now(w.list(1));
        t.equal(widthAt(now, plainList, now.width() / 2, 0, 0, 1), outlineRing(w.list(1), dpi).width,
                "the column's outline along its top, its border's width or the outline's" + at);
    }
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
            checkRowsAndOutlineAt(t, w, dpi);
            // The captions' words whole and centred in the new font: nothing clipped.
            checkCaptionInk(t, w.handle(), dpi);
            if (dpi == 144) checkCaptionFills(t, w.handle(), dpi, "colours after a change to 144 dpi");
        }
        if (round == 0) before = settledObjects(w);
    }
    checkNothingLeftBehind(t, w, before, "another round of DPI changes");
}

// Empty when the window is consistent: one row in all three columns, one
// option on in each frame, each column showing its table.
std::string problem(const Window& w) {
    const int row = selectedRow(w.list(0));
    if (row < 0) return "age column has no selected row";
    for (int c = 0; c < 3; ++c)
        if (selectedRow(w.list(c)) != row)
            return "column " + std::to_string(c) + " on row " + std::to_string(selectedRow(w.list(c))) + ", age on " +
                   std::to_string(row);
    int sexes[2]{};
    for (int frame = 0; frame < 2; ++frame) {
        const bool girl = Button_GetCheck(w.option(frame, 0)) == BST_CHECKED;
        const bool boy = Button_GetCheck(w.option(frame, 1)) == BST_CHECKED;
        if (girl == boy) return "frame " + std::to_string(frame) + " has not exactly one option on";
        sexes[frame] = girl ? 0 : 1;
    }
    if (rowsOf(w.list(0)) != expectedRows(expected::kAges)) return "age column changed";
    if (rowsOf(w.list(1)) != expectedRows(expected::kWeights[static_cast<std::size_t>(sexes[0])]))
        return "weight column disagrees with its option";
    if (rowsOf(w.list(2)) != expectedRows(expected::kHeights[static_cast<std::size_t>(sexes[1])]))
        return "height column disagrees with its option";
    return {};
}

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

// The outline against both of its sides in the design's colours, under
// high contrast black and white, and in a black scheme without it.
void checkOutlineContrast(Checks& t) {
    t.group("the outline against what it touches");
    TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    checkOutlineContrast(t, w, "default colours", systemDpi(), false);
    for (const Scheme& scheme : kSchemes) {
        colours.set(w.handle(), scheme.back, scheme.text, scheme.high);
        w.pump();
        checkOutlineContrast(t, w, scheme.name, systemDpi(), true);
    }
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
            // One check alone by its name (--only NAME), for a developer chasing one fault.
            struct Named {
                const wchar_t* name;
                void (*run)(Checks&);
            };
            const Named all[] = {
                {L"answer", checkAnswerEverywhere}, {L"click-spoken", checkClickSpokenOnce},
                {L"scrolling", checkOutlineSurvivesScrolling}, {L"colours", checkColoursAtRunTime},
                {L"dark", runUnderDarkSystemColours}, {L"keyboard", checkKeyboard},
                {L"read-only", checkTextIsReadOnly}, {L"clicks", checkClicksAndKeys},
                {L"focus-cues", checkFocusCues}, {L"one-outline", checkOneOutline},
                {L"outline-contrast", checkOutlineContrast}, {L"dpi", checkDpiChanges},
            };
            const std::wstring only = mode == L"--only" && argc > 2 ? argv[2] : L"";
            for (const Named& check : all)
                if (only.empty() || only == check.name) check.run(t);
            if (only.empty()) randomActions(t, seed, steps);
        }
    }
    const int result = t.finish();
    CoUninitialize();
    return result;
}
