// Runs the real antropo.exe and checks its window from outside, as a user
// and a screen reader see it: controls, texts, fonts, then clicks and keys.

#include <windows.h>

#include <algorithm>
#include <optional>
#include <windowsx.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "driver.h"
#include "expected_values.h"
#include "font_probe.h"
#include "probe.h"
#include "system_probe.h"
#include "look_checks.h"
#include "msi_checks.h"
#include "reference_data.h"
#include "reference_form.h"
#include "text.h"
#include "window_ids.h"
#include "window_layout.h"

using namespace antropo;
using namespace antropo::driver;

namespace {

struct Program {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    int dpi = 96;

    HWND control(layout::Array array, std::int16_t index) const {
        const layout::Control& c = layout::control(array, index);
        return GetDlgItem(window, controlId(c));
    }
    HWND list(int column) const { return control(layout::Array::List1, static_cast<std::int16_t>(column)); }
    HWND option(int array, int sex) const {
        return control(array == 1 ? layout::Array::Option1 : layout::Array::Option2, static_cast<std::int16_t>(sex));
    }
    void settle() const { driver::settle(process.hProcess, window); }
    int px(int twips) const { return MulDiv(twips, dpi, layout::kTwipsPerInch); }
};

void checkFocusCues(Checks& t, const Program& p);
void checkFont(Checks& t, const Program& p);
void checkSelectedRows(Checks& t, const Program& p, const std::string& scheme);

std::wstring besideMe(const wchar_t* name) {
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + name;
}

bool start(Program& program, const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &program.process))
        return false;
    WaitForInputIdle(program.process.hProcess, 15000);
    for (int i = 0; i < 300 && !program.window; ++i) {
        HWND found = FindWindowW(kWindowClass, nullptr);
        DWORD pid = 0;
        if (found) GetWindowThreadProcessId(found, &pid);
        if (found && pid == program.process.dwProcessId && IsWindowVisible(found)) program.window = found;
        else Sleep(50);
    }
    HDC screen = GetDC(nullptr);
    program.dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (program.window) program.settle();
    return program.window != nullptr;
}

std::vector<std::wstring> rows(HWND list) {
    std::vector<std::wstring> out;
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t text[32]{};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

COLORREF rgb(expected::Colour c) { return RGB(c.red, c.green, c.blue); }
testing::Pixel pixel(expected::Colour c) { return {c.red, c.green, c.blue}; }

std::vector<std::wstring> rowsOf(const expected::Rows& table) {
    std::vector<std::wstring> out;
    for (auto r : table) out.push_back(widen(r));
    return out;
}
std::vector<std::wstring> weights(int sex) { return rowsOf(expected::kWeights.at(static_cast<std::size_t>(sex))); }
std::vector<std::wstring> heights(int sex) { return rowsOf(expected::kHeights.at(static_cast<std::size_t>(sex))); }

// The text each control shows, from the expected values.
std::wstring expectedText(const layout::Control& c) {
    switch (c.array) {
        case layout::Array::Label1:
            return widen(c.index == 0 ? expected::kHeading : expected::kColumnCaptions.at(static_cast<std::size_t>(c.index - 1)));
        case layout::Array::Frame1: return widen(expected::kWeightFrame);
        case layout::Array::Frame2: return widen(expected::kHeightFrame);
        case layout::Array::Option1:
        case layout::Array::Option2: return widen(c.index == 0 ? expected::kGirl : expected::kBoy);
        case layout::Array::Text1: return widen(expected::explanatoryText());
        case layout::Array::List1: break;
    }
    return {};
}

int selected(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }
bool checked(HWND button) { return Button_GetCheck(button) == BST_CHECKED; }

int checkedSex(const Program& p, int array) {
    const bool girl = checked(p.option(array, 0));
    const bool boy = checked(p.option(array, 1));
    return girl == boy ? -1 : (girl ? 0 : 1);
}

// Empty when the window is consistent.
std::string problem(const Program& p) {
    const int row = selected(p.list(0));
    if (row < 0) return "age column has no selected row";
    for (int c = 0; c < 3; ++c) {
        if (SendMessageW(p.list(c), LB_GETCOUNT, 0, 0) != 6) return "column " + std::to_string(c) + " lacks six rows";
        if (selected(p.list(c)) != row)
            return "column " + std::to_string(c) + " on row " + std::to_string(selected(p.list(c))) + ", age on " +
                   std::to_string(row);
    }
    const int weight = checkedSex(p, 1);
    const int height = checkedSex(p, 2);
    if (weight < 0 || height < 0) return "a frame has not exactly one option on";
    if (rows(p.list(0)) != rowsOf(expected::kAges)) return "age column changed";
    if (rows(p.list(1)) != weights(weight)) return "weight column disagrees with its option";
    if (rows(p.list(2)) != heights(height)) return "height column disagrees with its option";
    return {};
}

// A control's place as written out in the expected values.
const expected::Place& placeOf(const layout::Control& c) {
    for (const expected::Place& place : expected::kPlaces)
        if (place.name == layout::controlName(c)) return place;
    static const expected::Place none{};
    return none;
}

RECT rectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void clickRow(const Program& p, HWND list, int row, bool controlKey = false) {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row > 2 ? row - 2 : 0), 0);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    click(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, controlKey);
    p.settle();
}

void checkControls(Checks& t, const Program& p) {
    t.group("controls");
    struct Expected {
        DWORD kind;  // style bits the control's kind must carry
        const wchar_t* cls;
    };
    for (std::size_t slot = 0; slot < layout::controls().size(); ++slot) {
        const layout::Control& c = layout::controls()[slot];
        const std::string name = layout::controlName(c);
        HWND h = GetDlgItem(p.window, kFirstControlId + static_cast<int>(slot));
        if (!t.check(h != nullptr, name + " exists")) continue;
        Expected e{};
        switch (layout::kindOf(c.array)) {
            case layout::Kind::Label: e = {SS_CENTER, L"Static"}; break;
            case layout::Kind::Frame: e = {BS_GROUPBOX, L"Button"}; break;
            case layout::Kind::Option: e = {BS_AUTORADIOBUTTON, L"Button"}; break;
            case layout::Kind::List: e = {LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, L"ListBox"}; break;
            case layout::Kind::Text: e = {ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP, L"Edit"}; break;
        }
        t.check(lstrcmpiW(className(h).c_str(), e.cls) == 0, name + " class " + std::to_string(className(h).size()));
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
        const DWORD typeMask = layout::kindOf(c.array) == layout::Kind::Frame ||
                                       layout::kindOf(c.array) == layout::Kind::Option
                                   ? BS_TYPEMASK
                                   : e.kind;
        t.check((style & typeMask) == e.kind, name + " style bits");
        t.check(IsWindowVisible(h) != FALSE, name + " visible");
        if (layout::kindOf(c.array) == layout::Kind::List) t.check(!(style & LBS_SORT), name + " keeps insertion order");

        const expected::Place& place = placeOf(c);
        const RECT want{p.px(place.left), p.px(place.top), p.px(place.left) + p.px(place.width),
                        p.px(place.top) + p.px(place.height)};
        const RECT got = rectInParent(h);
        t.check(EqualRect(&got, &want) != FALSE,
                name + " rect " + std::to_string(got.left) + "," + std::to_string(got.top) + " " +
                    std::to_string(got.right - got.left) + "x" + std::to_string(got.bottom - got.top));
        if (layout::kindOf(c.array) != layout::Kind::List) t.equal(windowText(h), expectedText(c), name + " text");

    }
    // The same places written out in pixels at 96 dpi, apart from the shared table.
    if (p.dpi == 96) {
        struct Place {
            layout::Array array;
            std::int16_t index;
            RECT rect;
        };
        const Place places[] = {{layout::Array::Label1, 0, {64, 0, 369, 25}},
                                {layout::Array::Option2, 0, {216, 48, 297, 67}},
                                {layout::Array::Option1, 1, {120, 48, 193, 67}},
                                {layout::Array::List1, 2, {224, 104, 313, 184}},
                                {layout::Array::Text1, 0, {8, 208, 457, 329}}};
        for (const Place& place : places) {
            const RECT got = rectInParent(p.control(place.array, place.index));
            t.check(EqualRect(&got, &place.rect) != FALSE,
                    layout::controlName(layout::control(place.array, place.index)) + " at 96 dpi");
        }
    }
}

// Font handles belong to the program's process, so the font is checked on
// the screen: the ink of each caption must span what the expected font gives.
void checkFont(Checks& t, const Program& p) {
    t.group("font");
    const int height = -MulDiv(12, p.dpi, 72);
    HFONT expected = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
    HFONT small = CreateFontW(height * 3 / 4, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                              L"Times New Roman");
    HDC screen = GetDC(nullptr);
    for (std::int16_t i = 0; i < 4; ++i) {
        const layout::Control& c = layout::control(layout::Array::Label1, i);
        HWND label = p.control(layout::Array::Label1, i);
        const std::wstring text = expectedText(c);
        SIZE want{}, smaller{};
        HGDIOBJ old = SelectObject(screen, expected);
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &want);
        SelectObject(screen, small);
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &smaller);
        SelectObject(screen, old);

        RECT client{};
        GetClientRect(label, &client);
        HDC dc = GetDC(nullptr);
        POINT origin{0, 0};
        ClientToScreen(label, &origin);
        OffsetRect(&client, origin.x, origin.y);
        const COLORREF back = rgb(expected::kCaptionColour);
        int left = client.right, right = -1;
        // A column caption's lowest rows are shared with the list box below it;
        // the upper three quarters hold the whole width of the text.
        for (int y = client.top; y < client.top + (client.bottom - client.top) * 3 / 4; ++y)
            for (int x = client.left; x < client.right; ++x)
                if (GetPixel(dc, x, y) != back) {
                    if (x < left) left = x;
                    if (x > right) right = x;
                }
        ReleaseDC(nullptr, dc);
        const int ink = right - left + 1;
        const std::string name = layout::controlName(c);
        t.check(right >= 0 && ink <= want.cx + 2 && ink >= want.cx - 6 && ink > smaller.cx + 4,
                name + " ink " + std::to_string(ink) + " px, the font gives " + std::to_string(want.cx));
        t.check(abs((left + right) / 2 - (client.left + client.right) / 2) <= 2, name + " text centred");
    }
    ReleaseDC(nullptr, screen);
    DeleteObject(expected);
    DeleteObject(small);
}

void checkWindow(Checks& t, const Program& p) {
    t.group("window");
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(p.window, GWL_STYLE));
    t.check((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU), "caption and system menu");
    t.check(!(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)), "fixed border, no minimise or maximise");
    RECT client{};
    GetClientRect(p.window, &client);
    t.equal(static_cast<int>(client.right), p.px(expected::kClientWidth), "client width");
    t.equal(static_cast<int>(client.bottom), p.px(expected::kClientHeight), "client height");
    if (p.dpi == 96)
        t.check(client.right == expected::kClientWidth / expected::kTwipsPerPixel &&
                    client.bottom == expected::kClientHeight / expected::kTwipsPerPixel,
                "461 x 352 at 96 dpi");
    const std::wstring caption = windowText(p.window);
    t.equal(caption, widen(ANTROPO_PUBLISHER_URL " ") + widen(expected::kTitle), "caption");
    t.check(caption.size() > 34 && caption.substr(caption.size() - 34) == L" Физкултура - антропологични данни",
            "caption ends with the title");
    RECT frame{}, work{};
    GetWindowRect(p.window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    t.check(abs((frame.left + frame.right) - (work.left + work.right)) <= 2 &&
                abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2,
            "centred on the screen");
    HDC dc = GetDC(p.window);
    const COLORREF back = GetPixel(dc, client.right - 3, client.bottom - 3);
    // Between the two options of the weight frame, below its caption.
    const COLORREF frameBack = GetPixel(dc, p.px(120 + 1500), p.px(480 + 380));
    ReleaseDC(p.window, dc);
    t.equal(static_cast<unsigned long>(back), static_cast<unsigned long>(rgb(expected::kWindowColour)), "window background");
    t.equal(static_cast<unsigned long>(frameBack), static_cast<unsigned long>(rgb(expected::kCaptionColour)), "frame inside");
}

// The fills and the readability of every caption, sampled on the screen.
// A scheme only changes the system's colours: the program keeps its fills
// and must keep its texts readable on them.
// With `everyFill`, every fill is that one colour: high contrast replaces
// the design's fills by the system's pairs.
// The seam's colours reach what the program paints, not what a control draws
// by itself: `frameCaptionsByTheControl` leaves out the frames' words.
void checkCaptions(Checks& t, const Program& p, const char* scheme,
                   std::optional<testing::Pixel> everyFill = std::nullopt, bool frameCaptionsByTheControl = false) {
    t.group(scheme);
    using testing::Pixel;
    const Pixel orange = pixel(expected::kCaptionColour), red = pixel(expected::kGirlColour),
                blue = pixel(expected::kBoyColour), lilac = pixel(expected::kWindowColour);
    enum class Part { Caption, Beside, Inside, Below };
    struct Place {
        const char* name;
        layout::Array array;
        std::int16_t index;
        Part part;
        Pixel fill;
    };
    using A = layout::Array;
    const Place places[] = {
        {"heading", A::Label1, 0, Part::Caption, orange},     {"age caption", A::Label1, 1, Part::Caption, orange},
        {"weight caption", A::Label1, 2, Part::Caption, orange}, {"height caption", A::Label1, 3, Part::Caption, orange},
        {"weight frame caption", A::Frame1, 0, Part::Caption, orange},
        {"height frame caption", A::Frame2, 0, Part::Caption, orange},
        {"weight girl", A::Option1, 0, Part::Beside, red},     {"weight boy", A::Option1, 1, Part::Beside, blue},
        {"height girl", A::Option2, 0, Part::Beside, red},     {"height boy", A::Option2, 1, Part::Beside, blue},
        {"weight frame inside", A::Frame1, 0, Part::Inside, orange},
        {"height frame inside", A::Frame2, 0, Part::Inside, orange},
        {"window below the text", A::Text1, 0, Part::Below, lilac},
    };
    const Screenshot shot(p.window);
    for (const Place& place : places) {
        HWND h = p.control(place.array, place.index);
        RECT c{};
        GetClientRect(h, &c);
        const int w = c.right, hgt = c.bottom;
        RECT r{};
        HWND in = h;
        switch (place.part) {
            case Part::Caption:  // right behind the words, where a missing fill would show
                r = layout::kindOf(place.array) == layout::Kind::Frame ? RECT{w * 35 / 100, 0, w * 65 / 100, p.px(240)}
                                                                        : RECT{w / 4, hgt / 4, w * 3 / 4, hgt * 3 / 4};
                break;
            case Part::Beside: r = {p.px(240), 0, w, hgt}; break;  // right of the round indicator
            case Part::Inside: r = {p.px(1400), p.px(270), p.px(1600), p.px(500)}; break;  // between the options
            case Part::Below: {
                RECT text{};
                GetWindowRect(h, &text);
                MapWindowPoints(HWND_DESKTOP, p.window, reinterpret_cast<POINT*>(&text), 2);
                RECT client{};
                GetClientRect(p.window, &client);
                r = {0, text.bottom + 2, client.right, client.bottom};
                in = p.window;
                break;
            }
        }
        const testing::CaptionLook look = shot.measure(in, r);
        const testing::Pixel want = everyFill ? *everyFill : place.fill;
        t.check(look.fill == want, std::string(place.name) + " fill " + testing::show(look.fill) + ", want " +
                                       testing::show(want));
        const bool byTheControl = frameCaptionsByTheControl && layout::kindOf(place.array) == layout::Kind::Frame;
        if ((place.part == Part::Caption || place.part == Part::Beside) && !byTheControl)
            t.check(look.contrast >= 4.5, std::string(place.name) + " text " + testing::show(look.text) + " on " +
                                              testing::show(look.fill) + ": contrast " +
                                              std::to_string(look.contrast));
    }
}

// A dark scheme of the kind Windows' high contrast black sets, written where
// Windows keeps the user's colours. Wine reads them when a program starts
// (it does not pass a change on to programs already running), so the check
// opens the program a second time under them.
class DarkSystemColours {
public:
    DarkSystemColours() {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Colors", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                        nullptr);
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

void checkDarkSystemColours(Checks& t, const std::wstring& exe) {
    DarkSystemColours dark;
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens under black system colours")) return;
    SetForegroundWindow(p.window);
    p.settle();
    HDC dc = GetDC(p.window);
    const COLORREF listBack = GetPixel(dc, p.px(120 + 600), p.px(1560 + 1100));  // below the age rows
    ReleaseDC(p.window, dc);
    t.equal(static_cast<unsigned long>(listBack), static_cast<unsigned long>(RGB(0, 0, 0)), "lists in the dark scheme");
    checkCaptions(t, p, "black system colours");
    checkFocusCues(t, p);
    checkSelectedRows(t, p, "black system colours");
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    WaitForSingleObject(p.process.hProcess, 10000);
    CloseHandle(p.process.hThread);
    CloseHandle(p.process.hProcess);
}

// What MSAA and a screen reader find: a list is named by the caption just
// before it, the text box by its own name; Tab is unchanged by that order.
void checkScreenReaderView(Checks& t, const Program& p) {
    t.group("screen reader view");
    const wchar_t* captions[] = {L"Възраст", L"Тегло", L"Ръст"};
    for (int column = 0; column < 3; ++column) {
        HWND before = GetWindow(p.list(column), GW_HWNDPREV);
        t.check(before == p.control(layout::Array::Label1, static_cast<std::int16_t>(column + 1)),
                "the caption precedes list " + std::to_string(column));
        t.equal(windowText(before), std::wstring(captions[column]), "caption before list " + std::to_string(column));
    }
    const std::wstring name = msaaName(p.control(layout::Array::Text1, 0));
    // Each option is named with its frame's word, and it and each column's
    // current row carry the answer, read here from another process as a
    // screen reader does.
    t.equal(name, widen(expected::kTextName), "the text box's own name");
    t.equal(msaaName(p.option(2, 1)), widen(expected::kOptionNames[1][1]), "the height boy's name says its frame");
    if (!t.check(selected(p.list(0)) >= 0 && checkedSex(p, 1) >= 0 && checkedSex(p, 2) >= 0,
                 "a row and an option in each frame to read the answer of"))
        return;
    const std::wstring answer = widen(expected::answer(static_cast<std::size_t>(selected(p.list(0))),
                                                       static_cast<std::size_t>(checkedSex(p, 1)),
                                                       static_cast<std::size_t>(checkedSex(p, 2))));
    t.equal(msaaDescription(p.option(2, 1), CHILDID_SELF), answer, "the height boy's description is the answer");
    t.equal(msaaDescription(p.list(1), selected(p.list(1)) + 1), answer, "the weight column's current row too");
    p.settle();
    t.check(WaitForSingleObject(p.process.hProcess, 0) == WAIT_TIMEOUT && IsWindowVisible(p.window),
            "the window stays after an assistive technology's questions");
}

// The font a control really uses: its handle's LOGFONT, read back inside
// the program by a hook in its thread.
void checkControlFont(Checks& t, const Program& p) {
    t.group("control font");
    const Probe<FontProbeAnswer> probe(besideMe(L"font_probe.dll"), "fontProbeHook", kFontProbeMemory,
                                       p.process.dwThreadId);
    FontProbeAnswer* answer = probe.get();
    if (!t.check(probe.placed(), "probe placed in the program")) return;
    const UINT message = RegisterWindowMessageW(kFontProbeMessage);
    for (layout::Array array : {layout::Array::Label1, layout::Array::Option1, layout::Array::List1,
                                layout::Array::Text1}) {
        *answer = {};
        SendMessageW(p.control(array, 0), message, 0, 0);
        const LOGFONTW lf = answer->font;
        const std::string name = layout::controlName(layout::control(array, 0));
        if (!t.check(answer->read, name + " font readable")) continue;
        t.equal(std::wstring(lf.lfFaceName), std::wstring(L"Times New Roman"), name + " face");
        t.equal(static_cast<int>(lf.lfCharSet), 204, name + " Cyrillic character set");
        t.equal(static_cast<int>(lf.lfWeight), 400, name + " weight");
        t.equal(static_cast<int>(lf.lfHeight), -MulDiv(12, p.dpi, 72), name + " 12 points");
        t.check(!lf.lfItalic && !lf.lfUnderline && !lf.lfStrikeOut, name + " plain");
    }
}

bool withinAPixel(long a, long b) { return a - b <= 1 && b - a <= 1; }

// All fourteen rectangles, the client area and the font at a DPI, within a
// pixel of twips x dpi / 1440.
void checkPlacesAt(Checks& t, const Program& p, int dpi, FontProbeAnswer* answer) {
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    RECT client{};
    GetClientRect(p.window, &client);
    t.check(withinAPixel(client.right, px(expected::kClientWidth)) && withinAPixel(client.bottom, px(expected::kClientHeight)),
            "client area " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + " at " +
                std::to_string(dpi) + " dpi");
    for (const expected::Place& place : expected::kPlaces) {
        const int left = place.left, top = place.top;
        const std::string name(place.name);
        HWND control = nullptr;
        for (const layout::Control& c : layout::controls())
            if (layout::controlName(c) == name) control = GetDlgItem(p.window, controlId(c));
        const RECT got = rectInParent(control);
        t.check(withinAPixel(got.left, px(left)) && withinAPixel(got.top, px(top)) && withinAPixel(got.right - got.left, px(place.width)) &&
                    withinAPixel(got.bottom - got.top, px(place.height)),
                name + " at " + std::to_string(dpi) + " dpi: " + std::to_string(got.left) + "," +
                    std::to_string(got.top) + " " + std::to_string(got.right - got.left) + "x" +
                    std::to_string(got.bottom - got.top));
    }
    if (answer) {
        const UINT message = RegisterWindowMessageW(kFontProbeMessage);
        for (layout::Array array : {layout::Array::Label1, layout::Array::List1, layout::Array::Text1}) {
            *answer = {};
            SendMessageW(p.control(array, 0), message, 0, 0);
            t.equal(static_cast<int>(answer->font.lfHeight), -MulDiv(12, dpi, 72),
                    layout::controlName(layout::control(array, 0)) + " font at " + std::to_string(dpi) + " dpi");
        }
    }
}

// Moved to a monitor of another DPI and back: what Windows sends a
// per-monitor aware window, given inside the program by the probe's hook.
void checkDpiChange(Checks& t, const std::wstring& exe) {
    t.group("DPI change");
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens its window")) return;
    const Probe<FontProbeAnswer> probe(besideMe(L"font_probe.dll"), "fontProbeHook", kFontProbeMemory,
                                       p.process.dwThreadId);
    FontProbeAnswer* answer = probe.get();
    if (t.check(probe.placed(), "probe placed in the program")) {
        const UINT change = RegisterWindowMessageW(kDpiChangeMessage);
        checkPlacesAt(t, p, p.dpi, answer);
        for (int dpi : {144, 96, 120}) {
            SendMessageW(p.window, change, static_cast<WPARAM>(dpi), 0);
            p.settle();
            Program at = p;
            at.dpi = dpi;
            checkPlacesAt(t, at, dpi, answer);
            // The captions' words whole and centred in the new font: nothing clipped.
            checkFont(t, at);
            if (dpi == 144) checkCaptions(t, at, "DPI change: colours at 144 dpi");
            t.group("DPI change");
        }
        SendMessageW(p.window, change, static_cast<WPARAM>(p.dpi), 0);
        p.settle();
    }
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "closes after the DPI changes");
}

void checkStartUp(Checks& t, const Program& p) {
    t.group("start-up");
    t.check(checked(p.option(1, 0)) && checked(p.option(2, 0)), "girl's option on in both frames");
    t.check(!checked(p.option(1, 1)) && !checked(p.option(2, 1)), "boy's options off");
    for (int c = 0; c < 3; ++c) t.equal(selected(p.list(c)), 0, "column " + std::to_string(c) + " on row 0");
    t.check(rows(p.list(1)) == weights(0) && rows(p.list(2)) == heights(0), "girls' values");
    t.equal(problem(p), std::string(), "consistent");
    HWND text = p.control(layout::Array::Text1, 0);
    t.check(focusOf(p.window) == text, "focus on the text");
    t.equal(static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0)), 0, "text scrolled to its start");
    const std::wstring shown = windowText(text);
    t.equal(static_cast<int>(shown.size()), 863, "text length with CR LF");
    t.check(shown.size() >= 2 && shown.substr(shown.size() - 2) == L"\r\n", "last paragraph ends in CR LF");
}

void checkTextIsReadOnly(Checks& t, const Program& p) {
    t.group("read-only text");
    HWND text = p.control(layout::Array::Text1, 0);
    const std::wstring before = windowText(text);
    for (WORD vk : {WORD('A'), WORD(VK_DELETE), WORD(VK_BACK), WORD(VK_RETURN)}) key(vk);
    p.settle();
    t.check(windowText(text) == before, "typing changes nothing");
    key(VK_NEXT);
    key(VK_NEXT);
    p.settle();
    t.check(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Page Down scrolls");
    key(VK_HOME, false, true);
    key(VK_END, true, true);
    p.settle();
    DWORD from = 0, to = 0;
    SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    t.check(to > from, "Shift+Ctrl+End selects");
    key(VK_HOME, false, true);
    p.settle();
}

void checkFocusOrder(Checks& t, const Program& p) {
    t.group("focus order");
    HWND text = p.control(layout::Array::Text1, 0);
    const std::vector<HWND> order{text, p.option(1, checkedSex(p, 1)), p.option(2, checkedSex(p, 2)),
                                  p.list(0), p.list(1), p.list(2)};
    t.check(focusOf(p.window) == text, "starts on the text");
    for (std::size_t i = 1; i <= order.size(); ++i) {
        key(VK_TAB);
        p.settle();
        t.check(focusOf(p.window) == order[i % order.size()], "Tab " + std::to_string(i));
    }
    for (std::size_t i = order.size(); i-- > 0;) {
        key(VK_TAB, true);
        p.settle();
        t.check(focusOf(p.window) == order[i], "Shift+Tab to " + std::to_string(i));
    }
}

void checkClicksAndKeys(Checks& t, const Program& p) {
    t.group("linked columns");
    for (int column = 0; column < 3; ++column) {
        for (int row : {1, 4}) {
            clickRow(p, p.list(column), row);
            bool linked = true;
            for (int c = 0; c < 3; ++c) linked &= selected(p.list(c)) == row;
            t.check(linked, "click row " + std::to_string(row) + " of column " + std::to_string(column));
        }
    }
    clickRow(p, p.list(2), 5);
    t.check(selected(p.list(0)) == 5 && selected(p.list(1)) == 5, "last height row selects age 7");
    key(VK_UP);
    p.settle();
    t.check(selected(p.list(0)) == 4 && selected(p.list(2)) == 4, "Up moves all three");
    key(VK_HOME);
    p.settle();
    t.equal(selected(p.list(1)), 0, "Home");
    key(VK_END);
    p.settle();
    t.equal(selected(p.list(0)), 5, "End");
    clickRow(p, p.list(0), 5, true);
    t.equal(problem(p), std::string(), "Ctrl+click on the selected row");
    key(VK_SPACE, false, true);
    p.settle();
    t.equal(problem(p), std::string(), "Ctrl+Space");

    t.group("sex switches");
    clickRow(p, p.list(0), 3);
    SendMessageW(p.option(1, 1), BM_CLICK, 0, 0);
    p.settle();
    t.check(rows(p.list(1)) == weights(1), "boys' weights");
    t.equal(selected(p.list(1)), 3, "row kept");
    t.check(rows(p.list(2)) == heights(0), "heights untouched");
    t.check(checked(p.option(2, 0)), "height frame left alone");
    SendMessageW(p.option(2, 1), BM_CLICK, 0, 0);
    p.settle();
    t.check(rows(p.list(2)) == heights(1) && rows(p.list(1)) == weights(1), "boys' heights");
    SendMessageW(p.option(2, 1), BM_CLICK, 0, 0);
    p.settle();
    t.check(rows(p.list(2)) == heights(1) && selected(p.list(2)) == 3, "the option already on");
    // Arrow keys inside a frame move the option.
    SetForegroundWindow(p.window);
    key(VK_TAB);
    key(VK_TAB);  // from the list, round to the text, then into the weight frame
    p.settle();
    while (focusOf(p.window) != p.option(1, 1) && focusOf(p.window) != p.option(1, 0)) {
        key(VK_TAB);
        p.settle();
        static int guard = 0;
        if (++guard > 10) break;
    }
    key(VK_LEFT);
    p.settle();
    t.check(checked(p.option(1, 0)) && rows(p.list(1)) == weights(0), "Left in the weight frame: girls");
    t.equal(selected(p.list(1)), 3, "row kept after the arrow");
    t.equal(problem(p), std::string(), "consistent");
}

// Keys a dialog box would act on that this window must not: Escape anywhere,
// arrows that leave a frame, Tab that selects the whole text.
void checkDialogKeys(Checks& t, const Program& p) {
    t.group("dialog keys");
    HWND text = p.control(layout::Array::Text1, 0);
    SetForegroundWindow(p.window);
    auto tabTo = [&](auto wanted) {
        for (int i = 0; i < 12 && !wanted(focusOf(p.window)); ++i) {
            key(VK_TAB);
            p.settle();
        }
        return wanted(focusOf(p.window));
    };
    // Scrolled and with the caret inside, as a reader leaves it.
    tabTo([&](HWND f) { return f == text; });
    key(VK_NEXT);
    key(VK_DOWN);
    p.settle();
    DWORD from = 0, to = 0;
    SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const LRESULT firstLine = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    t.check(firstLine > 0 && from == to && from > 0, "the text scrolled, the caret inside, nothing selected");

    const std::vector<HWND> stops{text, p.option(1, 0), p.option(1, 1), p.option(2, 0), p.option(2, 1),
                                  p.list(0), p.list(1), p.list(2)};
    for (int round = 0; round < 6; ++round) {
        key(VK_ESCAPE);
        p.settle();
        const HWND focus = focusOf(p.window);
        t.check(WaitForSingleObject(p.process.hProcess, 0) == WAIT_TIMEOUT && IsWindowVisible(p.window),
                "Escape on stop " + std::to_string(round) + " leaves the window open");
        t.check(std::find(stops.begin(), stops.end(), focus) != stops.end(), "Escape keeps the focus on a stop");
        key(VK_TAB);
        p.settle();
    }
    // Round again into the text: the caret and the scroll position as they were.
    tabTo([&](HWND f) { return f == text; });
    DWORD afterFrom = 0, afterTo = 0;
    SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&afterFrom), reinterpret_cast<LPARAM>(&afterTo));
    t.equal(static_cast<unsigned long>(afterTo - afterFrom), 0ul, "Tab into the text selects nothing");
    t.equal(static_cast<unsigned long>(afterFrom), static_cast<unsigned long>(from), "the caret stays where it was");
    t.equal(static_cast<long>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0)), static_cast<long>(firstLine),
            "the first visible line stays");

    for (int array : {1, 2}) {
        const std::string frame = array == 1 ? "weight frame" : "height frame";
        HWND girl = p.option(array, 0), boy = p.option(array, 1);
        t.check(tabTo([&](HWND f) { return f == girl || f == boy; }), "Tab reaches the " + frame);
        for (WORD vk : {WORD(VK_DOWN), WORD(VK_UP), WORD(VK_RIGHT), WORD(VK_LEFT), WORD(VK_DOWN), WORD(VK_RIGHT)}) {
            const HWND before = focusOf(p.window);
            key(vk);
            p.settle();
            const HWND focus = focusOf(p.window);
            const std::string what = frame + ", key " + std::to_string(vk);
            if (!t.check(focus == girl || focus == boy, what + ": the focus stays on the frame's options")) break;
            t.check(focus != before, what + ": moves to the other option");
            t.check(checked(focus), what + ": turns the option it reaches on");
            const int sex = focus == girl ? 0 : 1;
            t.check(array == 1 ? rows(p.list(1)) == weights(sex) : rows(p.list(2)) == heights(sex),
                    what + ": the column shows that option's table");
        }
    }
    t.equal(problem(p), std::string(), "consistent after the keys");
}

// The focus seen at a glance on every Tab stop: as it arrives, at least an
// outline two pixels wide round the control changes by 3:1.
void checkFocusCues(Checks& t, const Program& p) {
    t.group("focus cues");
    SetForegroundWindow(p.window);
    HWND text = p.control(layout::Array::Text1, 0);
    for (int i = 0; i < 8 && focusOf(p.window) != text; ++i) {
        key(VK_TAB);
        p.settle();
    }
    for (int stop = 1; stop <= 6; ++stop) {
        Sleep(100);
        const Screenshot before(p.window);
        key(VK_TAB);
        p.settle();
        Sleep(100);
        const Screenshot after(p.window);
        HWND focus = focusOf(p.window);
        RECT r{};
        GetClientRect(focus, &r);
        const int outline = 4 * (r.right + r.bottom);
        const int changed = after.changedFrom(before, focus, 3.0);
        t.check(changed >= outline * 6 / 10, "Tab " + std::to_string(stop) + " to " + std::to_string(GetDlgCtrlID(focus)) +
                                                 ": " + std::to_string(changed) + " pixels change by 3:1, an outline is " +
                                                 std::to_string(outline));
    }
}

// The text box's words on its fill, as the user reads them.
testing::CaptionLook textBoxLook(const Program& p) {
    HWND text = p.control(layout::Array::Text1, 0);
    RECT c{};
    GetClientRect(text, &c);
    const Screenshot shot(p.window);
    return shot.measure(text, RECT{6, 6, c.right * 3 / 4, c.bottom - 6});
}

// Colours changed while the program runs, through a seam inside it: high
// contrast black and white turn every surface the program paints to the
// system's pairs, turning it off brings the design back, every text reads at
// 4.5:1 in pixels, and no GDI object or device context is left behind by
// the repaints, the colour changes and the user's actions.
void checkLiveColours(Checks& t, const std::wstring& exe) {
    t.group("colours at run time");
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens its window")) return;
    const Probe<SystemProbeState> probe(besideMe(L"system_probe.dll"), "systemProbeHook", kSystemProbeMemory,
                                        p.process.dwThreadId);
    SystemProbeState* state = probe.get();
    if (probe.placed()) SendMessageW(p.window, RegisterWindowMessageW(kSystemProbeMessage), 0, 0);
    if (!t.check(probe.placed() && state->installed, "the seam is in the program")) return;
    SetForegroundWindow(p.window);

    auto apply = [&](bool override, COLORREF back, COLORREF text, bool high) {
        const LONG heardBefore = state->childColourChanges;
        for (int i = 0; i <= COLOR_MENUBAR; ++i) state->colours[i] = GetSysColor(i);
        for (int i : {COLOR_WINDOW, COLOR_BTNFACE, COLOR_3DFACE}) state->colours[i] = back;
        for (int i : {COLOR_WINDOWTEXT, COLOR_BTNTEXT}) state->colours[i] = text;
        state->highContrast = high;
        state->overrideColours = override;
        SendMessageW(p.window, WM_SYSCOLORCHANGE, 0, 0);
        SendMessageW(p.window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        p.settle();
        Sleep(150);
        t.check(state->childColourChanges - heardBefore >= 14, "all fourteen controls heard of the colour change (" +
                                                                   std::to_string(state->childColourChanges - heardBefore) +
                                                                   ")");
    };
    using testing::Pixel;
    struct Scheme {
        const char* name;
        COLORREF back, text;
        Pixel fill;
    };
    const Scheme schemes[] = {{"high contrast black", RGB(0, 0, 0), RGB(255, 255, 255), {0, 0, 0}},
                              {"high contrast white", RGB(255, 255, 255), RGB(0, 0, 0), {255, 255, 255}}};
    // What the program holds between paints: read while no paint is under
    // way (no DC out, nothing made meanwhile), since a paint makes and
    // deletes a brush of its own.
    auto heldObjects = [&] {
        for (int i = 0; i < 100; ++i) {
            const LONG made = state->madeObjects;
            const LONG held = state->liveObjects;
            if (state->liveDcs == 0 && state->madeObjects == made) return held;
            Sleep(20);
        }
        return state->liveObjects;
    };
    LONG settledObjects = -1;
    for (int round = 0; round < 3; ++round) {
        for (const Scheme& scheme : schemes) {
            apply(true, scheme.back, scheme.text, true);
            if (round == 0) {
                checkCaptions(t, p, scheme.name, scheme.fill, /*frameCaptionsByTheControl=*/true);
                checkSelectedRows(t, p, scheme.name);
                t.group("colours at run time");
                const testing::CaptionLook text = textBoxLook(p);
                t.check(text.fill == scheme.fill && text.contrast >= 4.5,
                        std::string(scheme.name) + ": the text box's text " + testing::show(text.text) + " on " +
                            testing::show(text.fill));
            }
        }
        apply(false, 0, 0, false);
        if (round == 0) {
            checkCaptions(t, p, "high contrast off: the design again");
            const testing::CaptionLook text = textBoxLook(p);
            t.check(text.contrast >= 4.5, "high contrast off: the text box reads at " + std::to_string(text.contrast));
        }
        t.group("colours at run time");
        // The user's actions and repaints between the changes.
        for (int i = 0; i < 40; ++i) {
            key(i % 3 == 0 ? VK_TAB : (i % 3 == 1 ? VK_DOWN : VK_UP));
            if (i % 10 == 0) RedrawWindow(p.window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        p.settle();
        if (round == 0) settledObjects = heldObjects();
    }
    t.equal(static_cast<long>(heldObjects()), static_cast<long>(settledObjects),
            "GDI objects the program holds after three rounds of changes and " + std::to_string(state->madeObjects) +
                " made");
    // A paint may hold one for a moment (the caret's blink draws the outline again).
    for (int i = 0; i < 40 && state->liveDcs != 0; ++i) {
        p.settle();
        Sleep(50);
    }
    t.equal(static_cast<long>(state->liveDcs), 0l, "device contexts given back");
    t.equal(static_cast<long>(state->liveWindows), 0l, "no window or icon made by the actions and kept");
    std::printf("GDI objects held: %ld, made since the seam: %ld\n", static_cast<long>(state->liveObjects),
                static_cast<long>(state->madeObjects));
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "closes after the colour changes");
}

// The selected row of every list, the answer the user came for, reads at
// 4.5:1, with the focus in the list and without.
void checkSelectedRows(Checks& t, const Program& p, const std::string& scheme) {
    t.group("selected rows");
    const Screenshot shot(p.window);
    for (int column = 0; column < 3; ++column) {
        HWND list = p.list(column);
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

// Switching to another window and back, as Alt+Tab does, leaves the focus
// where the user left it.
void checkFocusAfterSwitching(Checks& t, const Program& p) {
    t.group("focus after switching away");
    SetForegroundWindow(p.window);
    for (int i = 0; i < 10 && focusOf(p.window) != p.list(1); ++i) {
        key(VK_TAB);
        p.settle();
    }
    if (!t.check(focusOf(p.window) == p.list(1), "Tab reaches the weight column")) return;
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    for (int i = 0; i < 20 && GetForegroundWindow() != other; ++i) Sleep(25);
    p.settle();
    t.check(GetForegroundWindow() == other, "another window is in front");
    SetForegroundWindow(p.window);
    for (int i = 0; i < 20 && GetForegroundWindow() != p.window; ++i) Sleep(25);
    p.settle();
    t.check(focusOf(p.window) == p.list(1), "back in the window, the focus is on the weight column again");
    DestroyWindow(other);
}

void randomActions(Checks& t, const Program& p, unsigned seed, int steps) {
    t.group("random actions");
    std::mt19937 random(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const WORD keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE, VK_LEFT, VK_RIGHT, VK_TAB};
    for (int step = 0; step < steps; ++step) {
        std::string action;
        switch (pick(5)) {
            case 4: {  // anywhere in the window: captions, frames, gaps, the text
                RECT client{};
                GetClientRect(p.window, &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(p.window, at);
                action = "click window at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 0: {
                HWND list = p.list(pick(3));
                RECT client{};
                GetClientRect(list, &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(list, at, pick(4) == 0);
                action = "click list at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 1: {
                const int array = 1 + pick(2), sex = pick(2);
                SendMessageW(p.option(array, sex), BM_CLICK, 0, 0);
                action = "option " + std::to_string(array) + "," + std::to_string(sex);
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
        p.settle();
        std::string wrong = problem(p);
        const HWND focus = focusOf(p.window);
        if (wrong.empty() && focus != p.control(layout::Array::Text1, 0) && focus != p.list(0) &&
            focus != p.list(1) && focus != p.list(2) && focus != p.option(1, 0) && focus != p.option(1, 1) &&
            focus != p.option(2, 0) && focus != p.option(2, 1))
            wrong = "the focus is on no control that takes it";
        if (!t.check(wrong.empty(), "seed " + std::to_string(seed) + " step " + std::to_string(step) + " (" +
                                        action + "): " + wrong))
            return;
    }
}

void checkVersionAndIcon(Checks& t, const std::wstring& exe) {
    t.group("version resource");
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    std::vector<char> data(size);
    if (!t.check(size > 0 && GetFileVersionInfoW(exe.c_str(), 0, size, data.data()), "has version information"))
        return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    t.check(fixed && fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0, "file version 1.0.0.0");
    t.check(fixed && fixed->dwProductVersionMS == 0x00010000 && fixed->dwProductVersionLS == 0,
            "product version 1.0.0.0");
    // Every string as Explorer's Details tab shows it.
    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"CompanyName", L"antropo maintainers"},
        {L"FileDescription", L"Физкултура - антропологични данни"},
        {L"FileVersion", L"1.00"},
        {L"InternalName", L"antropo"},
        {L"LegalCopyright", L"Copyright (c) 2026 antropo maintainers. Licence: MIT"},
        {L"OriginalFilename", L"antropo.exe"},
        {L"ProductName", L"Antropo"},
        {L"ProductVersion", L"1.00"},
    };
    for (const auto& [field, want] : strings) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length);
        t.equal(std::wstring(value ? value : L""), std::wstring(want), "version string");
    }

    t.group("icon");
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC group = module ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) : nullptr;
    if (!t.check(group != nullptr, "icon group 1")) return;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    const int count = bytes[4] | (bytes[5] << 8);
    bool has32in256 = false, hasLarge = false;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + 14 * i;  // width, height, colours, reserved, planes, bits, ...
        const int bits = entry[6] | (entry[7] << 8);
        has32in256 |= entry[0] == 32 && entry[1] == 32 && bits == 8;
        hasLarge |= entry[0] == 0 && bits == 32;
    }
    // Wine answers neither WM_GETICON nor the class icon across processes, so
    // the window's icon is checked where it comes from: the file's resource.
    t.check(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0) != nullptr, "the 32 x 32 image loads");
    t.check(has32in256, "32 x 32 in 256 colours");
    t.check(hasLarge, "256 x 256 true colour");
    FreeLibrary(module);
}

// Starts the program and closes it through its window, again and again.
void startCloseCycles(Checks& t, const std::wstring& exe, int cycles) {
    t.group("start-close cycles");
    int clean = 0;
    for (int i = 0; i < cycles; ++i) {
        Program p;
        const bool opened = start(p, exe);
        if (opened) PostMessageW(p.window, WM_CLOSE, 0, 0);
        const bool ended = WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0;
        DWORD code = 1;
        GetExitCodeProcess(p.process.hProcess, &code);
        if (!ended) TerminateProcess(p.process.hProcess, 1);
        CloseHandle(p.process.hThread);
        CloseHandle(p.process.hProcess);
        if (!t.check(opened && ended && code == 0, "cycle " + std::to_string(i + 1))) return;
        ++clean;
    }
    t.equal(clean, cycles, "clean cycles");
}

// What Windows reads of the package before it installs anything: the summary
// information Explorer shows under Properties, Details (stored in the
// database's Cyrillic codepage, not as UTF-8), and the program's file version.
void checkPackage(Checks& t, const std::wstring& msi) {
    const SummaryText subject = summaryText(msi, PIDSI_SUBJECT);
    const SummaryText comments = summaryText(msi, PIDSI_COMMENTS);
    t.equal(subject.codepage, 1251, "summary information: codepage 1251");
    t.equal(decoded(subject.bytes, subject.codepage), std::wstring(L"Антропологични данни 1.00"),
            "summary information: subject in its codepage");
    t.equal(decoded(comments.bytes, comments.codepage),
            std::wstring(L"Инсталира Антропологични данни 1.00 за всички потребители на компютъра."),
            "summary information: comments in its codepage");
    // Windows Installer's wide reading goes through the machine's ANSI codepage.
    if (GetACP() == 1251) {
        t.equal(subject.wide, std::wstring(L"Антропологични данни 1.00"), "summary information: subject as read on Bulgarian Windows");
    } else {
        std::printf("note: ANSI codepage %u, not Bulgarian Windows' 1251: the wide reading is not checked\n", GetACP());
    }
    const SummaryText revision = summaryText(msi, PIDSI_REVNUMBER);
    t.check(revision.bytes.size() == 38 && revision.bytes.front() == '{' && revision.bytes.back() == '}',
            "summary information: a package code");
    t.equal(databaseValue(msi, L"SELECT `Version` FROM `File` WHERE `File`='antropo.exe'"), std::wstring(L"1.0.0.0"),
            "the program's file version in the package");
    t.equal(databaseValue(msi, L"SELECT `Value` FROM `Property` WHERE `Property`='UpgradeCode'"),
            std::wstring(L"{5B0F3C52-7D4E-4E41-9A57-2B8F6C0D1A93}"), "the upgrade code, in capitals");
    t.equal(databaseValue(msi, L"SELECT `UpgradeCode` FROM `Upgrade`"),
            std::wstring(L"{5B0F3C52-7D4E-4E41-9A57-2B8F6C0D1A93}"), "the same in the upgrade table");
}

// Installs the MSI quietly, uses what it installed, and uninstalls it.
void checkInstaller(Checks& t, const std::wstring& msi) {
    t.group("installer");
    const std::wstring exe = packageProgramFiles() + L"\\Antropo\\antropo.exe";
    // Windows puts a per-machine shortcut in the common Start menu; Wine's
    // msiexec puts it in the installing user's.
    const std::wstring common = knownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Антропологични данни.lnk";
    const std::wstring own = knownFolder(CSIDL_PROGRAMS) + L"\\Антропологични данни.lnk";
    auto shortcut = [&] { return exists(common) ? common : own; };
    t.check(!exists(exe) && !exists(shortcut()), "nothing installed before");
    checkPackage(t, msi);
    // A per-user install would leave the program in one profile and its entries in the machine's.
    t.check(runAndWait(L"msiexec /i \"" + msi + L"\" ALLUSERS=\"\" /qn") != 0, "a per-user install is refused");
    t.check(!exists(exe) && uninstallEntry(L"Антропологични данни", L"DisplayVersion").empty(),
            "and leaves nothing installed");
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /i \"" + msi + L"\" /qn")), 0ul, "quiet install");
    t.check(exists(exe), sizeof(void*) == 8 ? "the program in Program Files (x86)\\Antropo, as for a 32-bit package"
                                           : "the program in Program Files\\Antropo");
    const std::wstring lnk = shortcut();
    t.check(exists(lnk), "the Start-menu shortcut with the program's Bulgarian name");
    t.equal(shortcutTarget(lnk), exe, "the shortcut leads to the installed program");
    const std::wstring name = L"Антропологични данни";
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.00"), "Add/Remove Programs: version");
    t.equal(uninstallEntry(name, L"Publisher"), std::wstring(L"antropo maintainers"), "Add/Remove Programs: publisher");
    t.equal(uninstallEntry(name, L"URLInfoAbout"), widen(ANTROPO_PUBLISHER_URL), "Add/Remove Programs: web address");
    t.equal(uninstallEntry(name, L"HelpLink"), widen(ANTROPO_PUBLISHER_URL), "Add/Remove Programs: help link");
    t.equal(uninstallEntry(name, L"Contact"), std::wstring(L"antropo maintainers, antropo@example.org"),
            "Add/Remove Programs: contact");
    t.equal(uninstallEntry(name, L"InstallLocation"), packageProgramFiles() + L"\\Antropo\\",
            "Add/Remove Programs: where it is installed");
    if (sizeof(void*) == 8)
        t.check(uninstallEntry(name, L"DisplayVersion", KEY_WOW64_64KEY).empty(),
                "Add/Remove Programs: in the registry's 32-bit view (WOW6432Node), not the 64-bit one");
    Program p;
    if (!installedProgramRuns())
        std::printf("note: this host runs no 32-bit code: the installed (32-bit) program is not started\n");
    else if (t.check(start(p, exe), "the installed program opens its window")) {
        PostMessageW(p.window, WM_CLOSE, 0, 0);
        t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "and closes");
        CloseHandle(p.process.hThread);
        CloseHandle(p.process.hProcess);
    }
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /x \"" + msi + L"\" /qn")), 0ul, "quiet uninstall");
    t.check(!exists(exe), "the program is gone");
    t.check(!exists(common) && !exists(own), "the shortcut is gone");
    t.check(!exists(packageProgramFiles() + L"\\Antropo"), "its folder is gone");
    t.check(uninstallEntry(name, L"DisplayVersion").empty(), "no Add/Remove Programs entry left");
}

// A later version replaces the installed one (one Add/Remove Programs
// entry, the new version), and an earlier one is refused over it.
void checkUpgrade(Checks& t, const std::wstring& older, const std::wstring& newer) {
    t.group("upgrade");
    const std::wstring name = L"Антропологични данни";
    t.equal(uninstallEntries(name), 0, "nothing installed before");
    // A folder of the school's choosing, with a Cyrillic name; the upgrade must keep it.
    const std::wstring folder = L"C:\\Училище\\Антропо\\";
    t.equal(static_cast<unsigned long>(
                runAndWait(L"msiexec /i \"" + older + L"\" INSTALLDIR=\"" + folder + L"\" /qn")), 0ul,
            "1.00 installs into a folder of its own");
    t.check(exists(folder + L"antropo.exe"), "the program in that folder");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.00"), "1.00 in Add/Remove Programs");
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /i \"" + newer + L"\" /qn")), 0ul, "1.01 installs over it");
    t.equal(uninstallEntries(name), 1, "one Add/Remove Programs entry after the upgrade");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.01"), "and it is 1.01");
    t.check(exists(folder + L"antropo.exe"), "1.01 is in the folder 1.00 was installed to");
    t.check(!exists(packageProgramFiles() + L"\\Antropo\\antropo.exe"), "not in Program Files");
    t.equal(uninstallEntry(name, L"InstallLocation"), folder, "Add/Remove Programs says that folder");
    t.check(runAndWait(L"msiexec /i \"" + older + L"\" /qn") != 0, "1.00 is refused over 1.01");
    t.equal(uninstallEntries(name), 1, "still one entry");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.01"), "still 1.01");
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /x \"" + newer + L"\" /qn")), 0ul, "1.01 uninstalls");
    t.equal(uninstallEntries(name), 0, "no entry left");
    t.check(!exists(folder + L"antropo.exe"), "the program is gone from that folder");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // for asking MSAA
    const std::wstring exe = besideMe(L"antropo.exe");
    unsigned seed = 20261218u;
    int steps = 300;
    if (const char* s = std::getenv("ANTROPO_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    if (const char* s = std::getenv("ANTROPO_STEPS")) steps = std::atoi(s);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const bool soakOnly = mode == L"--soak";
    const bool layoutOnly = mode == L"--layout";  // the look at another DPI

    Checks t;
    if (mode == L"--msi" && argc > 2) {
        checkInstaller(t, argv[2]);
        return t.finish();
    }
    if (mode == L"--msi-upgrade" && argc > 3) {
        checkUpgrade(t, argv[2], argv[3]);
        return t.finish();
    }
    if (mode == L"--cycles") {
        startCloseCycles(t, exe, steps);
        return t.finish();
    }
    checkVersionAndIcon(t, exe);
    if (!soakOnly && !layoutOnly) checkDarkSystemColours(t, exe);
    if (!soakOnly) checkDpiChange(t, exe);
    if (!soakOnly && !layoutOnly) checkLiveColours(t, exe);
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens its window")) return t.finish();
    SetForegroundWindow(p.window);
    p.settle();
    std::printf("screen: %d dpi\n", p.dpi);
    if (!soakOnly) {
        checkControls(t, p);
        checkFont(t, p);
        checkWindow(t, p);
        checkStartUp(t, p);
        checkCaptions(t, p, "default colours");
        checkControlFont(t, p);
    }
    if (!soakOnly && !layoutOnly) {
        checkScreenReaderView(t, p);
        checkTextIsReadOnly(t, p);
        checkFocusOrder(t, p);
        checkClicksAndKeys(t, p);
        checkDialogKeys(t, p);
        checkFocusCues(t, p);
        checkSelectedRows(t, p, "default colours");
        checkFocusAfterSwitching(t, p);
    }
    if (!layoutOnly) randomActions(t, p, seed, steps);

    t.group("close");
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "closing ends the program");
    DWORD code = 1;
    GetExitCodeProcess(p.process.hProcess, &code);
    t.equal(static_cast<unsigned long>(code), 0ul, "exit code");
    return t.finish();
}
