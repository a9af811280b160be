// Runs the shipped antropo.exe from another process, as a user starts it:
// its window's controls, places, texts and fills as the screen shows them,
// a few keys and clicks, and a close that ends it with exit code 0. Its
// version strings and icon, start-close cycles and the MSI are about the
// shipped files too. Every other behaviour of the window (fonts, colour
// schemes, DPI changes, the keyboard in depth, the screen reader's view,
// leaks, random actions) is checked by window_test.cpp and its files, on
// the window made in the test's own process.

#include <windows.h>

#include <algorithm>
#include <tlhelp32.h>
#include <windowsx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "accessible_checks.h"
#include "driver.h"
#include "expected_values.h"
#include "screen_rule.h"
#include "walk.h"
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

// A process that start() has launched and the window found for it. The handles are raw and nothing
// here closes them on destruction, so a caller that starts programs in a loop closes hProcess and
// hThread itself, as startCloseCycles does. `window` stays null until a visible window of this
// very process turns up.
struct Program {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    int dpi = 96;

    // From the layout table to the control's id, and from the id to the child window. The result
    // is null when the window has no child with that id.
    HWND control(layout::Array array, std::int16_t index) const {
        const layout::Control& c = layout::control(array, index);
        return GetDlgItem(window, controlId(c));
    }
    // By the walk's numbering: columns 0 age, 1 weight, 2 height; frames 0
    // weight, 1 height; sexes 0 girl, 1 boy.
    HWND list(int column) const { return listOf(window, static_cast<expected::Column>(column)); }
    // The plain numbers are cast straight to the enums with no range check, so callers must keep
    // to the numbering above.
    HWND option(int frame, int sex) const {
        return optionOf(window, static_cast<expected::Frame>(frame), static_cast<expected::Sex>(sex));
    }
    void settle() const { driver::settle(process.hProcess, window); }
    // MulDiv rounds to the nearest pixel: 6915 twips are 461 px at 96 dpi, and 576.25, so 576, at
    // 120. Edges worked out from a sum of twips can therefore differ by a pixel from a sum of
    // rounded parts.
    int px(int twips) const { return MulDiv(twips, dpi, layout::kTwipsPerInch); }
};

// Cuts this test's own path after its last separator and adds the name: C:\out\test.exe gives
// C:\out\antropo.exe. Without a separator, find_last_of returns npos, npos + 1 wraps to 0, and the
// bare name is left.
std::wstring besideMe(const wchar_t* name) {
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    return p.substr(0, p.find_last_of(L"\\/") + 1) + name;
}

// False has two meanings. When CreateProcessW fails the handles are still null; when no window
// appears in time the process is running and its handles are open, so the caller still has to end
// it and close them.
bool start(Program& program, const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Quoted, so that a folder with spaces in its name stays one argument. CreateProcessW may
    // write into the command line, which is why it is given a string of our own to change.
    std::wstring command = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &program.process))
        return false;
    // An idle message queue does not yet mean a visible window, so the loop below goes on looking:
    // 300 tries, 50 ms apart, make about 15 seconds.
    WaitForInputIdle(program.process.hProcess, 15000);
    for (int i = 0; i < 300 && !program.window; ++i) {
        // The search goes by class name alone, so the process id is compared as well: the window
        // of another running copy is turned down, and so is our own while it is still hidden.
        HWND found = FindWindowW(kWindowClass, nullptr);
        DWORD pid = 0;
        if (found) GetWindowThreadProcessId(found, &pid);
        if (found && pid == program.process.dwProcessId && IsWindowVisible(found)) program.window = found;
        else Sleep(50);
    }
    // The DPI as this test's process sees the screen; every twips-to-pixels sum in px() rests on
    // it.
    HDC screen = GetDC(nullptr);
    program.dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (program.window) program.settle();
    return program.window != nullptr;
}

// Reads the rows through the list box's own messages, which Windows carries across processes
// together with their text. LB_GETTEXT is told no buffer size, so a row must fit in 31 characters
// and the terminator. If the count fails it is -1, and the result is empty.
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

std::vector<std::wstring> rowsOf(const expected::Rows& table) {
    std::vector<std::wstring> out;
    for (auto r : table) out.push_back(widen(r));
    return out;
}
// at() throws for a sex outside the table; a -1 from checkedSex would turn into a huge index and
// throw as well.
std::vector<std::wstring> weights(int sex) { return rowsOf(expected::kWeights.at(static_cast<std::size_t>(sex))); }
std::vector<std::wstring> heights(int sex) { return rowsOf(expected::kHeights.at(static_cast<std::size_t>(sex))); }

// The text each control shows, from the expected values.
std::wstring expectedText(const layout::Control& c) {
    // A list has no caption of its own, so List1 falls out of the switch to the empty string;
    // checkControls does not compare it.
    switch (c.array) {
        case layout::Array::Label1:
            // Label1 holds the heading at index 0 and the column captions after it, so label 1
            // shows caption 0, label 2 caption 1 and so on.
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

// LB_ERR, which is -1, when no row is selected; screenOf relies on the sign.
int selected(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }
bool checked(HWND button) { return Button_GetCheck(button) == BST_CHECKED; }

// 0 for the girl, 1 for the boy, and -1 when both options or neither are on, which a sound radio
// group does not show.
int checkedSex(const Program& p, int frame) {
    const bool girl = checked(p.option(frame, 0));
    const bool boy = checked(p.option(frame, 1));
    return girl == boy ? -1 : (girl ? 0 : 1);
}

// The window as the shared rule reads a screen, from another process; with
// the answer a screen reader reads there from every option and every
// column's current row (withAnswers).
expected::Screen screenOf(const Program& p, bool withAnswers = false) {
    // Gathers the state with a message per value, not in one go, so the window has to be settled
    // before the call. The answers stand in a fixed order: the columns from left to right, then
    // girl and boy of each frame.
    expected::Screen s;
    for (int c = 0; c < 3; ++c) {
        for (const std::wstring& row : rows(p.list(c))) s.rows[c].push_back(utf8(row));
        s.selected[c] = selected(p.list(c));
        // MSAA numbers a list's items from 1, because 0 is CHILDID_SELF, the list itself: row 0 is
        // child 1. A column with no selected row adds no answer, which makes the list of answers
        // shorter.
        if (withAnswers && s.selected[c] >= 0) s.answers.push_back(utf8(msaaDescription(p.list(c), s.selected[c] + 1)));
    }
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex) {
            s.on[frame][sex] = checked(p.option(frame, sex));
            if (withAnswers) s.answers.push_back(utf8(msaaDescription(p.option(frame, sex), CHILDID_SELF)));
        }
    return s;
}

// Empty when the window keeps the shared rule.
std::string problem(const Program& p) { return expected::problemWith(screenOf(p)); }

// A control's place as written out in the expected values.
const expected::Place& placeOf(const layout::Control& c) {
    // Matched by name, the one thing the layout table and the expected values have in common;
    // their order plays no part.
    for (const expected::Place& place : expected::kPlaces)
        if (place.name == layout::controlName(c)) return place;
    // Static, because a reference to it is returned. A control the expected values do not name
    // gets this empty place, and its rectangle check then fails instead of the lookup crashing.
    static const expected::Place none{};
    return none;
}

// A RECT is two POINTs in a row, so mapping two points turns both corners from screen into parent
// coordinates. For the form's controls these are the client coordinates that the expected places
// are written in.
RECT rectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void checkControls(Checks& t, const Program& p) {
    t.group("controls");
    struct Expected {
        DWORD kind;  // style bits the control's kind must carry
        const wchar_t* cls;
    };
    // The id is built from the slot here, not through controlId(), so the check also holds the
    // program to numbering its controls in the table's order.
    for (std::size_t slot = 0; slot < layout::controls().size(); ++slot) {
        const layout::Control& c = layout::controls()[slot];
        const std::string name = layout::controlName(c);
        HWND h = GetDlgItem(p.window, kFirstControlId + static_cast<int>(slot));
        // A missing control counts as one failure and the rest of its checks are skipped, since
        // they would all be asked of a null window.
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
        // A button's type is a number in the low bits of the style, not a set of flags, so the
        // whole field is compared. Testing just the bits of BS_AUTORADIOBUTTON (9) would also
        // accept BS_OWNERDRAW (11). For the other kinds e.kind is the mask: those bits must be
        // there, and further ones may be.
        const DWORD typeMask = layout::kindOf(c.array) == layout::Kind::Frame ||
                                       layout::kindOf(c.array) == layout::Kind::Option
                                   ? BS_TYPEMASK
                                   : e.kind;
        t.check((style & typeMask) == e.kind, name + " style bits");
        t.check(IsWindowVisible(h) != FALSE, name + " visible");
        // A row's number carries meaning: the tests select and compare rows by index. A sorting
        // list would order them as text, with "100" before "95". LBS_STANDARD brings LBS_SORT with
        // it, so a change of style can let it in unnoticed.
        if (layout::kindOf(c.array) == layout::Kind::List) t.check(!(style & LBS_SORT), name + " keeps insertion order");

        const expected::Place& place = placeOf(c);
        // The right and bottom edges are the sum of two rounded values, position and size, and
        // EqualRect allows no slack. At 96 dpi a left of 100 twips and a width of 100 give 7 + 7 =
        // 14, while 200 twips converted at once would give 13.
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
        // The numbers are left, top, right and bottom, not width and height: the text box {8, 208,
        // 457, 329} is 449 wide and 121 high.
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

void checkWindow(Checks& t, const Program& p) {
    t.group("window");
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(p.window, GWL_STYLE));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so it is compared whole; a window with
    // nothing but a border would pass a test for non-zero.
    t.check((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU), "caption and system menu");
    t.check(!(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)), "fixed border, no minimise or maximise");
    RECT client{};
    GetClientRect(p.window, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    t.equal(static_cast<int>(client.right), p.px(expected::kClientWidth), "client width");
    t.equal(static_cast<int>(client.bottom), p.px(expected::kClientHeight), "client height");
    // The same size by plain division, so that a mistake in px() cannot hide in both sides of the
    // comparison above.
    if (p.dpi == 96)
        t.check(client.right == expected::kClientWidth / expected::kTwipsPerPixel &&
                    client.bottom == expected::kClientHeight / expected::kTwipsPerPixel,
                "461 x 352 at 96 dpi");
    const std::wstring caption = windowText(p.window);
    t.equal(caption, widen(ANTROPO_PUBLISHER_URL " ") + widen(expected::kTitle), "caption");
    // The title is written out once more, apart from the expected values. With its leading space
    // it has 34 characters: 1 + 10 + 3 + 14 + 1 + 5. Being longer than 34 means that something
    // stands before it.
    t.check(caption.size() > 34 && caption.substr(caption.size() - 34) == L" Физкултура - антропологични данни",
            "caption ends with the title");
    RECT frame{}, work{};
    GetWindowRect(p.window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // left + right is twice the centre, which saves a division that would drop half pixels. A
    // difference of 2 between the doubled values is therefore one pixel on the screen.
    t.check(abs((frame.left + frame.right) - (work.left + work.right)) <= 2 &&
                abs((frame.top + frame.bottom) - (work.top + work.bottom)) <= 2,
            "centred on the screen");
    HDC dc = GetDC(p.window);
    // Three pixels in from the bottom right corner lies outside the text box, which at 96 dpi ends
    // at 457, 329 in a client area of 461 x 352, so the pixel shows the bare window.
    const COLORREF back = GetPixel(dc, client.right - 3, client.bottom - 3);
    // Between the two options of the weight frame, below its caption.
    const COLORREF frameBack = GetPixel(dc, p.px(120 + 1500), p.px(480 + 380));
    ReleaseDC(p.window, dc);
    t.equal(static_cast<unsigned long>(back), static_cast<unsigned long>(rgb(expected::kWindowColour)), "window background");
    t.equal(static_cast<unsigned long>(frameBack), static_cast<unsigned long>(rgb(expected::kCaptionColour)), "frame inside");
}

void checkStartUp(Checks& t, const Program& p) {
    t.group("start-up");
    t.check(checked(p.option(0, 0)) && checked(p.option(1, 0)), "girl's option on in both frames");
    t.check(!checked(p.option(0, 1)) && !checked(p.option(1, 1)), "boy's options off");
    for (int c = 0; c < 3; ++c) t.equal(selected(p.list(c)), 0, "column " + std::to_string(c) + " on row 0");
    // Whole lists are compared, so a row that is missing, added or out of place fails, and not
    // just a wrong value.
    t.check(rows(p.list(1)) == weights(0) && rows(p.list(2)) == heights(0), "girls' values");
    t.equal(problem(p), std::string(), "consistent");
    HWND text = p.control(layout::Array::Text1, 0);
    t.check(focusOf(p.window) == text, "focus on the text");
    t.equal(static_cast<int>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0)), 0, "text scrolled to its start");
    const std::wstring shown = windowText(text);
    // Counted in UTF-16 units, with each line break as two: a text that lost its carriage returns
    // would come out shorter.
    t.equal(static_cast<int>(shown.size()), 863, "text length with CR LF");
    t.check(shown.size() >= 2 && shown.substr(shown.size() - 2) == L"\r\n", "last paragraph ends in CR LF");
}

void checkFocusOrder(Checks& t, const Program& p) {
    t.group("focus order");
    HWND text = p.control(layout::Array::Text1, 0);
    // Tab enters a group of radio buttons at the option that is on, so each frame gives one stop,
    // and which one is read from the window. Tab changes no selection, so the list stays right for
    // both loops.
    const std::vector<HWND> order{text, p.option(0, checkedSex(p, 0)), p.option(1, checkedSex(p, 1)),
                                  p.list(0), p.list(1), p.list(2)};
    t.check(focusOf(p.window) == text, "starts on the text");
    // Goes one step past the last stop: with six stops, Tab 6 gives 6 % 6 = 0, back on the text
    // box. The second loop needs that starting point.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        key(VK_TAB);
        p.settle();
        t.check(focusOf(p.window) == order[i % order.size()], "Tab " + std::to_string(i));
    }
    // i is unsigned, so it is compared before it is lowered: the body sees 5 down to 0 and the
    // count does not run below zero. The first Shift+Tab goes from the text box to the last
    // column, the last one back to the text box.
    for (std::size_t i = order.size(); i-- > 0;) {
        key(VK_TAB, true);
        p.settle();
        t.check(focusOf(p.window) == order[i], "Shift+Tab to " + std::to_string(i));
    }
}

// The shared walk reaches the shipped program: real keys and clicks (a tap
// is a click here), and after each step the window keeps the shared rule
// (the answer as a reader in another process reads it included), shows
// what the walk expects and has the focus where it says.
void checkWalk(Checks& t, const Program& p) {
    t.group("the shared walk");
    // problemAgainst returns an empty string when the screen is as wanted. Comparing with an empty
    // string, not testing a bool, puts the reason into the failure's output.
    auto shows = [&](const expected::Shows& want, const std::string& step) {
        t.equal(expected::problemAgainst(screenOf(p, true), want), std::string(), step);
        t.check(focusOf(p.window) == controlAt(p.window, want.focus), step + ": the focus is where the walk says");
    };
    // The walk counts from the start-up state. checkFocusOrder, which runs before it, just moves
    // the focus and ends on the text box where it began.
    shows(expected::kStartUp, "start-up");
    // Each step starts from what the one before left, so the steps cannot be reordered or run
    // alone. The window settles inside doStep, before it is read.
    for (const expected::Step& s : expected::kWalk) {
        doStep(p.window, s.action, [&p] { p.settle(); });
        shows(s.expected(kLists), std::string(s.name));
    }
    // The names a reader tells the options apart by, each with its frame's word.
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex)
            t.equal(msaaName(p.option(frame, sex)),
                    widen(expected::kOptionNames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(sex)]),
                    "option " + std::to_string(frame) + "," + std::to_string(sex) + "'s name, asked from another process");
}

void checkVersionAndIcon(Checks& t, const std::wstring& exe) {
    t.group("version resource");
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    std::vector<char> data(size);
    // A size of 0 means the file has no version resource; the check stops there and everything
    // below can count on `data`.
    if (!t.check(size > 0 && GetFileVersionInfoW(exe.c_str(), 0, size, data.data()), "has version information"))
        return;
    // VerQueryValueW hands out pointers into `data`: they are not freed, and are good for as long
    // as the vector is.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    // The high word is the major number and the low word the minor one, so 0x00010000 is 1.0; the
    // LS half holds the last two numbers, both 0.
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
        // The key names the string table's language and codepage in hexadecimal: 0409 is US
        // English, 04B0 is 1200, Unicode. The table goes by this key although the description in
        // it is Bulgarian.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length);
        // `value` starts as null on each turn, so a missing string is compared as an empty one and
        // fails, instead of repeating the string before it.
        t.equal(std::wstring(value ? value : L""), std::wstring(want), "version string");
    }

    t.group("icon");
    // Loaded as data, the file's resources can be read without running any of its code, and
    // whether it is a 32-bit or a 64-bit program makes no difference.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC group = module ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) : nullptr;
    if (!t.check(group != nullptr, "icon group 1")) return;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    // An icon group starts with three 16-bit words, reserved, type and count, so the count is at
    // byte 4, low byte first. The entries follow from byte 6, 14 bytes each.
    const int count = bytes[4] | (bytes[5] << 8);
    bool has32in256 = false, hasLarge = false;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + 14 * i;  // width, height, colours, reserved, planes, bits, ...
        const int bits = entry[6] | (entry[7] << 8);
        has32in256 |= entry[0] == 32 && entry[1] == 32 && bits == 8;
        // The width is a single byte, which cannot hold 256; the format writes 0 for it.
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
        // A fresh Program each time: start() stops looking once `window` is set, so one left from
        // the last cycle would pass for the new one.
        Program p;
        const bool opened = start(p, exe);
        // Posted, not sent, so that the test does not sit inside the program's own closing; the
        // wait below has a limit where SendMessageW has none.
        if (opened) PostMessageW(p.window, WM_CLOSE, 0, 0);
        const bool ended = WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0;
        // Starts at 1, so that an exit code that could not be read counts as a failure. For a
        // process still running the call gives STILL_ACTIVE, 259, which is not 0 either.
        DWORD code = 1;
        GetExitCodeProcess(p.process.hProcess, &code);
        // A program that would not close is ended by force, so that its window is not left on the
        // screen for later runs.
        if (!ended) TerminateProcess(p.process.hProcess, 1);
        CloseHandle(p.process.hThread);
        CloseHandle(p.process.hProcess);
        // The first failure ends the run: handles are closed by then, and more cycles would just
        // repeat the message.
        if (!t.check(opened && ended && code == 0, "cycle " + std::to_string(i + 1))) return;
        ++clean;
    }
    t.equal(clean, cycles, "clean cycles");
}

// The DLLs the program has loaded, from its module list.
std::vector<std::wstring> modulesOf(DWORD process) {
    std::vector<std::wstring> names;
    // A failed snapshot is INVALID_HANDLE_VALUE, not null, and gives an empty list. To loaded()
    // that looks like "no such DLL", so a caller that expects a DLL to be absent first checks that
    // the list is not empty.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return names;
    MODULEENTRY32W module{};
    // Must be set before the first call: Module32FirstW fails on a structure whose size is not
    // filled in.
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
        std::wstring name = module.szModule;
        CharLowerW(name.data());
        names.push_back(name);
    }
    CloseHandle(snapshot);
    return names;
}
// An exact comparison with names modulesOf has put in lower case, so `dll` has to be given in
// lower case too.
bool loaded(const std::vector<std::wstring>& modules, const wchar_t* dll) {
    return std::find(modules.begin(), modules.end(), dll) != modules.end();
}

// A screen reader from another process, as Windows' own readers are: the
// program starts without COM and the accessibility DLLs, which come with the
// reader's first question; every round trip on every object, after each
// step of the walk; and an object the reader still holds when the program
// is closed, which neither keeps the program from ending cleanly nor
// answers for a window that has gone.
void checkReaderFromAnotherProcess(Checks& t, const std::wstring& exe) {
    t.group("the accessibility DLLs, loaded by the first reader");
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens its window")) return;
    SetForegroundWindow(p.window);
    p.settle();
    // Taken before the first accessible question, since that question is what brings the DLLs in.
    // It also needs a newly started program: one that has answered a reader already has them
    // loaded.
    const std::vector<std::wstring> before = modulesOf(p.process.dwProcessId);
    t.check(!before.empty(), "the program's module list");
    // ole32 is not asked after: the system's own DLLs load it into every
    // window's process (Wine's for its controls, Windows' text services).
    t.check(!loaded(before, L"oleacc.dll"), "oleacc.dll not loaded before a reader asks");
    t.check(!loaded(before, L"oleaut32.dll"), "oleaut32.dll not loaded before a reader asks");
    t.equal(msaaName(p.control(layout::Array::Text1, 0)), widen(expected::kTextName), "the first reader's answer");
    t.check(loaded(modulesOf(p.process.dwProcessId), L"oleacc.dll"), "oleacc.dll loaded once a reader asked");

    t.group("one COM identity per accessible object, from another process");
    checkRoundTripsThroughTheWalk(t, p.window, [&p] { p.settle(); });

    t.group("an object held past the program's end");
    // Nothing releases this object before the program has ended: the case under test is a reader
    // that holds on to it through the close.
    Com<IAccessible> kept;
    AccessibleObjectFromWindow(p.list(0), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), kept.outVoid());
    t.check(static_cast<bool>(kept), "an object to hold");
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "closing ends the program");
    DWORD code = 1;
    GetExitCodeProcess(p.process.hProcess, &code);
    t.equal(static_cast<unsigned long>(code), 0ul, "exit code with an object held");
    if (kept) {
        BSTR name = nullptr;
        // MSAA asks with a VARIANT: a 32-bit integer holding CHILDID_SELF means the object itself
        // and not one of its rows.
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        // An error is the wanted result here, as the window behind the object is gone. `name` then
        // stays null, which SysFreeString accepts.
        t.check(FAILED(kept->get_accName(self, &name)), "the held object answers no more");
        SysFreeString(name);
    }
    CloseHandle(p.process.hThread);
    CloseHandle(p.process.hProcess);
}

// What Windows reads of the package before it installs anything: the summary
// information Explorer shows under Properties, Details (stored in the
// database's Cyrillic codepage, not as UTF-8), and the program's file version.
void checkPackage(Checks& t, const std::wstring& msi) {
    // The bytes are compared after decoding them with the codepage the package itself declares, so
    // the result does not depend on the machine the test runs on.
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
    // A GUID in braces: 32 digits, 4 hyphens and 2 braces make 38. The size is tested first,
    // because front() and back() may not be called on an empty string.
    t.check(revision.bytes.size() == 38 && revision.bytes.front() == '{' && revision.bytes.back() == '}',
            "summary information: a package code");
    t.equal(databaseValue(msi, L"SELECT `Version` FROM `File` WHERE `File`='antropo.exe'"), std::wstring(L"1.0.0.0"),
            "the program's file version in the package");
    t.equal(databaseValue(msi, L"SELECT `Value` FROM `Property` WHERE `Property`='UpgradeCode'"),
            std::wstring(L"{5B0F3C52-7D4E-4E41-9A57-2B8F6C0D1A93}"), "the upgrade code, in capitals");
    // Windows Installer looks for installed versions by the code in the Upgrade table, while a
    // package announces its own in the Property table. If the two differed, a later package would
    // not find this one.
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
    // Asked anew at each call, because the answer changes once the package is installed. When
    // neither file exists it gives the user's own path, so "not exists" on the result covers both
    // places.
    auto shortcut = [&] { return exists(common) ? common : own; };
    t.check(!exists(exe) && !exists(shortcut()), "nothing installed before");
    checkPackage(t, msi);
    // A per-user install would leave the program in one profile and its entries in the machine's.
    t.check(runAndWait(L"msiexec /i \"" + msi + L"\" ALLUSERS=\"\" /qn") != 0, "a per-user install is refused");
    t.check(!exists(exe) && uninstallEntry(L"Антропологични данни", L"DisplayVersion").empty(),
            "and leaves nothing installed");
    // Strictly 0: msiexec's 3010, installed but a restart is needed, counts as a failure too.
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /i \"" + msi + L"\" /qn")), 0ul, "quiet install");
    t.check(exists(exe), sizeof(void*) == 8 ? "the program in Program Files (x86)\\Antropo, as for a 32-bit package"
                                           : "the program in Program Files\\Antropo");
    // Fixed after the install, when the shortcut's real place can be told.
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
    // A 32-bit package's entry belongs in the registry's 32-bit view. The question makes sense
    // from a 64-bit test alone, so a 32-bit build leaves it out.
    if (sizeof(void*) == 8)
        t.check(uninstallEntry(name, L"DisplayVersion", KEY_WOW64_64KEY).empty(),
                "Add/Remove Programs: in the registry's 32-bit view (WOW6432Node), not the 64-bit one");
    Program p;
    if (!installedProgramRuns())
        std::printf("note: this host runs no 32-bit code: the installed (32-bit) program is not started\n");
    else if (t.check(start(p, exe), "the installed program opens its window")) {
        // The program is closed and waited for before the uninstall below; a file still in use
        // could not be removed there and then, and the checks that it is gone would fail.
        PostMessageW(p.window, WM_CLOSE, 0, 0);
        t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "and closes");
        CloseHandle(p.process.hThread);
        CloseHandle(p.process.hProcess);
    }
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /x \"" + msi + L"\" /qn")), 0ul, "quiet uninstall");
    t.check(!exists(exe), "the program is gone");
    // Both places are named here, not taken from shortcut(), so that a copy left in either one is
    // seen.
    t.check(!exists(common) && !exists(own), "the shortcut is gone");
    t.check(!exists(packageProgramFiles() + L"\\Antropo"), "its folder is gone");
    t.check(uninstallEntry(name, L"DisplayVersion").empty(), "no Add/Remove Programs entry left");
}

// A later version replaces the installed one, a patch release (1.00.1) as
// much as the next version (1.01): one Add/Remove Programs entry, the new
// version, one copy of the program; an earlier one is refused over it.
void checkUpgrade(Checks& t, const std::wstring& older, const std::wstring& patch, const std::wstring& newer) {
    t.group("upgrade");
    const std::wstring name = L"Антропологични данни";
    // The entry counts below are absolute, so a copy installed earlier on the machine would upset
    // them; this check says so at the start.
    t.equal(uninstallEntries(name), 0, "nothing installed before");
    // A folder of the school's choosing, with a Cyrillic name; the upgrade must keep it.
    const std::wstring folder = L"C:\\Училище\\Антропо\\";
    t.equal(static_cast<unsigned long>(
                runAndWait(L"msiexec /i \"" + older + L"\" INSTALLDIR=\"" + folder + L"\" /qn")), 0ul,
            "1.00 installs into a folder of its own");
    t.check(exists(folder + L"antropo.exe"), "the program in that folder");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.00"), "1.00 in Add/Remove Programs");
    // No INSTALLDIR is passed from here on, so the later packages have to find the folder of the
    // installed version by themselves.
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /i \"" + patch + L"\" /qn")), 0ul,
            "1.00.1 installs over it");
    // Two entries would mean that the new version was put beside the old one instead of replacing
    // it.
    t.equal(uninstallEntries(name), 1, "one Add/Remove Programs entry after the patch release");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.00.1"), "and it is 1.00.1");
    t.check(exists(folder + L"antropo.exe"), "1.00.1 is in the folder 1.00 was installed to");
    t.check(!exists(packageProgramFiles() + L"\\Antropo\\antropo.exe"), "one copy of the program, not another in Program Files");
    t.check(runAndWait(L"msiexec /i \"" + older + L"\" /qn") != 0, "1.00 is refused over 1.00.1");
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /i \"" + newer + L"\" /qn")), 0ul, "1.01 installs over it");
    t.equal(uninstallEntries(name), 1, "one Add/Remove Programs entry after the upgrade");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.01"), "and it is 1.01");
    t.check(exists(folder + L"antropo.exe"), "1.01 is in the folder 1.00 was installed to");
    t.check(!exists(packageProgramFiles() + L"\\Antropo\\antropo.exe"), "not in Program Files");
    // `folder` ends in a backslash, as the registry value must for the two to be equal; the same
    // ending lets file names be added to it directly.
    t.equal(uninstallEntry(name, L"InstallLocation"), folder, "Add/Remove Programs says that folder");
    t.check(runAndWait(L"msiexec /i \"" + older + L"\" /qn") != 0, "1.00 is refused over 1.01");
    t.check(runAndWait(L"msiexec /i \"" + patch + L"\" /qn") != 0, "1.00.1 is refused over 1.01");
    // A refused install must also change nothing, so the count and the version are read again
    // after both refusals.
    t.equal(uninstallEntries(name), 1, "still one entry");
    t.equal(uninstallEntry(name, L"DisplayVersion"), std::wstring(L"1.01"), "still 1.01");
    // Removed with the package that is installed now; the older ones were replaced and are no
    // longer known to the machine as products.
    t.equal(static_cast<unsigned long>(runAndWait(L"msiexec /x \"" + newer + L"\" /qn")), 0ul, "1.01 uninstalls");
    t.equal(uninstallEntries(name), 0, "no entry left");
    t.check(!exists(folder + L"antropo.exe"), "the program is gone from that folder");
}

}  // namespace

// The first argument picks the run: --msi with one package, --msi-upgrade with the older, patch
// and newer packages in that order, or --cycles. Anything else, a mode with too few paths
// included, goes on to the full run on the program beside the test.
int wmain(int argc, wchar_t** argv) {
    // Another process's accessible objects reach this thread through COM, so it has to be set up
    // before the first MSAA question.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // for asking MSAA
    const std::wstring exe = besideMe(L"antropo.exe");
    int steps = 100;
    // Read for --cycles, where it is the number of starts; the other modes do not use it.
    if (const char* s = std::getenv("ANTROPO_STEPS")) steps = std::atoi(s);
    const std::wstring mode = argc > 1 ? argv[1] : L"";

    Checks t;
    if (mode == L"--msi" && argc > 2) {
        checkInstaller(t, argv[2]);
        return t.finish();
    }
    if (mode == L"--msi-upgrade" && argc > 4) {
        checkUpgrade(t, argv[2], argv[3], argv[4]);
        return t.finish();
    }
    if (mode == L"--cycles") {
        startCloseCycles(t, exe, steps);
        return t.finish();
    }
    checkVersionAndIcon(t, exe);
    Program p;
    if (!t.check(start(p, exe), "antropo.exe opens its window")) return t.finish();
    // Keys and clicks go through the system's input queue to the window in front, so without this
    // they could land in another program.
    SetForegroundWindow(p.window);
    p.settle();
    std::printf("screen: %d dpi\n", p.dpi);
    checkControls(t, p);
    checkWindow(t, p);
    // Has to come before the focus and walk checks: it expects the selection, the focus and the
    // text's scroll position just as the program opened them.
    checkStartUp(t, p);
    t.group("default colours");
    checkCaptionFills(t, p.window, p.dpi, "default colours");
    t.group("font");
    checkCaptionInk(t, p.window, p.dpi);
    t.group("screen reader");
    t.equal(msaaName(p.control(layout::Array::Text1, 0)), widen(expected::kTextName),
            "the text box's name, asked from another process");
    checkFocusOrder(t, p);
    checkWalk(t, p);

    t.group("close");
    PostMessageW(p.window, WM_CLOSE, 0, 0);
    t.check(WaitForSingleObject(p.process.hProcess, 10000) == WAIT_OBJECT_0, "closing ends the program");
    DWORD code = 1;
    GetExitCodeProcess(p.process.hProcess, &code);
    t.equal(static_cast<unsigned long>(code), 0ul, "exit code");

    // Runs after the first program has ended and starts one of its own: that first one has already
    // answered a reader, so its DLLs would be loaded from the outset.
    checkReaderFromAnotherProcess(t, exe);
    return t.finish();
}
