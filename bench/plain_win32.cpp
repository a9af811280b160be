// The program's window written plainly for Win32, as a floor for what the
// project's own code costs: the same fourteen controls, texts, colours,
// font, manifest, icon and focus outline, in one file and one window
// procedure, with no model, no window description, no screen-reader,
// colour-scheme or DPI code (it runs at 96 dpi). Its picture at rest is
// antropo.exe's, pixel for pixel, under the default colours.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <cmath>

namespace {

// Indexed by sex, girls first, then by row, and the six rows run parallel to the ages 2 to 7. The
// inner arrays are what refill() takes, so their length must match its loop of six.
const wchar_t* const kWeights[2][6] = {{L"11.8", L"13.5", L"16.4", L"18", L"20.4", L"23"},
                                       {L"12.4", L"14.1", L"17", L"18.5", L"20.6", L"23.3"}};
const wchar_t* const kHeights[2][6] = {{L"84.8", L"92.8", L"101", L"107.3", L"113.5", L"121.4"},
                                       {L"86", L"94.1", L"102.1", L"108.1", L"114.1", L"121.3"}};
const wchar_t* const kText =
    L"Антропологията ( гръцки произход) е често много общо определяна като наука за човека.\r\n"
    L"Изучаването на човешката природа е свързано с физическата му характеристика като живо "
    L"създание, както и небиологическата му характеристика - култура.\r\n"
    L"Да се онагледи междупредметна връзка между Физическо възпитание и Информатика като се "
    L"състави проект, чрез който се представят усреднените статистически данни при развитието "
    L"на дете.\r\n"
    L"Данните да се представят като изменение по: години (възраст), пол (момче, момиче), ръст и "
    L"тегло\r\n"
    L"Проектът да използва набори от радиобутони за избор на пол и данни за ръст и тегло. В "
    L"списъчни полета да се въведат предварително антропологичните данни.\r\n"
    L"Изборът на ред от произволно списъчно поле да показва автоматично свързаната информацията "
    L"от останалите ссписъчни полета.\r\n"
    L"Прочете допълнително информация за физическото равитие на човек.\r\n";

// The order matters: create() computes kCaption0 + c and kList0 + c, and command() tests the range
// from kList0 to kList2. Starting at 100 keeps clear of the low dialog ids such as IDCANCEL, and
// of 0, which the hidden label has.
enum Id { kHeading = 100, kFrame1, kGirl1, kBoy1, kFrame2, kGirl2, kBoy2, kCaption0, kCaption1, kCaption2,
          kList0, kList1, kList2, kText1 };

// Made before the window, because messages sent during and after its creation use them.
// WM_CTLCOLORSTATIC hands these brushes to the system without giving them away, so they must last
// as long as the window.
HBRUSH window, caption, girl, boy;
HFONT font;
HWND lists[3];

COLORREF fillOf(int id) {
    if (id == kGirl1 || id == kGirl2) return RGB(255, 0, 0);
    if (id == kBoy1 || id == kBoy2) return RGB(128, 128, 255);
    return RGB(255, 192, 128);
}
// Has to agree with fillOf(): this brush fills the control, while that colour goes behind the
// letters. If they differed, the text would stand in boxes of another colour.
HBRUSH brushOf(int id) {
    if (id == kGirl1 || id == kGirl2) return girl;
    if (id == kBoy1 || id == kBoy2) return boy;
    return caption;
}

// The selected row: the highlight in the list with the focus, two fifths of
// it over the window colour in the others, each with black or white text
// where the system's own would not read at 4.5:1.
double luminance(COLORREF c) {
    // Undoes the gamma of one channel, so that the weighted sum runs from 0 for black to 1 for
    // white.
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}
// The order of the arguments does not matter. Black against white gives 1.05 / 0.05 = 21, and the
// added 0.05 keeps the divisor above zero.
double contrast(COLORREF a, COLORREF b) {
    const double la = luminance(a), lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}
// Keeps the wanted colour where it reads well enough, else takes the better of black and white. On
// RGB(48, 140, 198) white reaches about 3.7:1, so black, at about 5.7:1, replaces it.
COLORREF readable(COLORREF back, COLORREF text) {
    if (contrast(back, text) >= 4.5) return text;
    return contrast(back, RGB(0, 0, 0)) >= contrast(back, RGB(255, 255, 255)) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void drawRow(const DRAWITEMSTRUCT& item) {
    // An owner-drawn list sends -1 when it has no item to draw, as when an empty list gets the
    // focus.
    if (item.itemID == static_cast<UINT>(-1)) return;
    COLORREF back = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    if (item.itemState & ODS_SELECTED) {
        const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
        if (GetFocus() == item.hwndItem) {
            text = readable(h, GetSysColor(COLOR_HIGHLIGHTTEXT));
            back = h;
        } else {
            // The added 2 rounds to the nearest whole number: a highlight channel of 49 over 255
            // is 172.6, and (98 + 765 + 2) / 5 gives 173.
            auto mix = [](int a, int b) { return (2 * a + 3 * b + 2) / 5; };
            back = RGB(mix(GetRValue(h), GetRValue(back)), mix(GetGValue(h), GetGValue(back)),
                       mix(GetBValue(h), GetBValue(back)));
            text = readable(back, text);
        }
    }
    wchar_t row[16]{};  // the tables' texts are at most five characters
    // LB_GETTEXT is not told the size of the buffer, so longer texts in the tables need a longer
    // row. On failure it returns a negative number, and the call below then draws the background
    // alone.
    const LRESULT n = SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(row));
    SetTextColor(item.hDC, text);
    SetBkColor(item.hDC, back);
    HGDIOBJ old = SelectObject(item.hDC, font);
    // ETO_OPAQUE fills the whole row with the background colour in the same call, so the row needs
    // no separate fill.
    ExtTextOutW(item.hDC, item.rcItem.left + 1, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, row,
                n > 0 ? static_cast<UINT>(n) : 0, nullptr);
    SelectObject(item.hDC, old);
}

void outline(HDC dc, RECT r) {
    // The right and bottom of a RECT lie one past the last pixel, so the far strips start at minus
    // 2. The stock brush belongs to the system and is not deleted.
    const RECT edges[4] = {{r.left, r.top, r.right, r.top + 2}, {r.left, r.bottom - 2, r.right, r.bottom},
                           {r.left, r.top, r.left + 2, r.bottom}, {r.right - 2, r.top, r.right, r.bottom}};
    for (const RECT& e : edges) FillRect(dc, &e, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The outline on the border of what scrolls (the lists, the text box), inside an option.
LRESULT CALLBACK outlined(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR bordered) {
    // The last parameter is 0 for an option, 1 for a list and 2 for the text box. A dialog's Tab
    // handling selects all the text of a control that reports DLGC_HASSETSEL; with the flag
    // removed the text box keeps its selection.
    if (message == WM_GETDLGCODE && bordered == 2)
        return DefSubclassProc(control, message, wParam, lParam) & ~DLGC_HASSETSEL;
    // The whole control is redrawn so that the outline comes or goes, and in a list the selected
    // row changes colour too, since drawRow() looks at the focus. RDW_FRAME adds the border, where
    // the outline of lists and text box lies.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (bordered ? RDW_FRAME : 0));
        return result;
    }
    // The control draws first and the outline goes on top; the other way round it would be painted
    // over.
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    if (GetFocus() != control) return result;
    if (bordered && message == WM_NCPAINT) {
        RECT r;
        GetWindowRect(control, &r);
        // A window DC has its origin at the window's own corner, so the screen rectangle is moved
        // to zero: a list at (300, 200) to (389, 280) becomes (0, 0) to (89, 80).
        OffsetRect(&r, -r.left, -r.top);
        HDC dc = GetWindowDC(control);
        outline(dc, r);
        ReleaseDC(control, dc);
    } else if (!bordered && (message == WM_PAINT || message == WM_KEYDOWN || message == WM_LBUTTONDOWN ||
                             message == WM_LBUTTONUP || message == BM_SETCHECK)) {
        RECT r;
        GetClientRect(control, &r);
        // Besides WM_PAINT, a button may draw itself directly while handling a key, a click or a
        // change of its check, which would wipe out part of the outline; so it is drawn again
        // after those messages.
        HDC dc = GetDC(control);
        outline(dc, r);
        ReleaseDC(control, dc);
    }
    return result;
}

HWND add(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex, int id, int x, int y, int w,
         int h) {
    // For a child window the menu argument carries the control's id, which WM_COMMAND and
    // GetDlgCtrlID give back later.
    HWND c = CreateWindowExW(ex, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    // The font goes in before the text, so the text box wraps its lines in the font it will show.
    // The lists pass a null text and skip that step.
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (text) SetWindowTextW(c, text);
    return c;
}

// Resetting the list loses its selection, so the row is read first and set again at the end; on
// the first filling it is -1 and nothing is selected. Redrawing is off meanwhile to avoid flicker,
// and turning it on does not repaint by itself, hence InvalidateRect.
void refill(HWND list, const wchar_t* const rows[6]) {
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 6; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows[i]));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (row >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// Runs inside CreateWindowExW, through WM_CREATE. The font has to come first: add() gives it to
// the controls, and WM_MEASUREITEM, sent while a list is being created, measures it. The height of
// -16 is 12 points at 96 dpi, 12 x 96 / 72, without internal leading.
void create(HWND w) {
    font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
    // Creation order is antropo.exe's: what takes no focus, then the Tab order with each caption before its list.
    add(w, L"STATIC", L"Физическо равитие - ръст и тегло", SS_CENTER | WS_GROUP, 0, kHeading, 64, 0, 305, 25);
    add(w, L"BUTTON", L"                   Тегло               ", BS_GROUPBOX | WS_GROUP, 0, kFrame1, 8, 32, 193, 41);
    add(w, L"BUTTON", L"                   Ръст                ", BS_GROUPBOX | WS_GROUP, 0, kFrame2, 216, 32, 193, 41);
    // Never visible and without size. It stands directly before the text box, where Windows
    // accessibility looks for an edit control's name.
    HWND label = CreateWindowExW(0, L"STATIC", L"Антропология", WS_CHILD | SS_LEFT, 0, 0, 0, 0, w, nullptr,
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(w, GWLP_HINSTANCE)), nullptr);
    (void)label;
    HWND text = add(w, L"EDIT", kText, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                    WS_EX_CLIENTEDGE, kText1, 8, 208, 449, 121);
    SetWindowSubclass(text, outlined, 1, 2);
    const int optionId[2][2] = {{kGirl1, kBoy1}, {kGirl2, kBoy2}};
    for (int f = 0; f < 2; ++f) {
        for (int sex = 0; sex < 2; ++sex) {
            // The options are children of the window, not of the group boxes, so the frame's own
            // position is added: the boy's option for weight lands at 8 + 112 = 120. Their
            // notifications and colour requests therefore reach windowProc directly.
            const int x = (f == 0 ? 8 : 216) + (sex == 0 ? (f == 0 ? 8 : 0) : 112);
            // WS_GROUP on the first option starts a new set, within which automatic radio buttons
            // clear one another; the next control with that style ends it. Without it the two
            // pairs would act as one.
            HWND o = add(w, L"BUTTON", sex == 0 ? L"Момиче" : L"Момче",
                         BS_AUTORADIOBUTTON | (sex == 0 ? WS_GROUP | WS_TABSTOP : 0), 0, optionId[f][sex], x, 48,
                         sex == 0 ? 81 : 73, 19);
            if (sex == 0) Button_SetCheck(o, BST_CHECKED);
            SetWindowSubclass(o, outlined, 1, 0);
        }
    }
    const wchar_t* captions[3] = {L"Възраст", L"Тегло", L"Ръст"};
    const int left[3] = {8, 120, 224};
    for (int c = 0; c < 3; ++c) {
        add(w, L"STATIC", captions[c], SS_CENTER | WS_GROUP, 0, kCaption0 + c, left[c], 80, 89, 25);
        // LBS_HASSTRINGS makes an owner-drawn list keep its texts, which LB_GETTEXT in drawRow()
        // relies on. LBS_NOTIFY is needed for LBN_SELCHANGE, and LBS_NOINTEGRALHEIGHT keeps the
        // height at 80 instead of trimming it to whole rows.
        lists[c] = add(w, L"LISTBOX", nullptr,
                       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP |
                           WS_GROUP,
                       WS_EX_CLIENTEDGE, kList0 + c, left[c], 104, 89, 80);
        SetWindowSubclass(lists[c], outlined, 1, 1);
    }
    const wchar_t* ages[6] = {L"2", L"3", L"4", L"5", L"6", L"7"};
    refill(lists[0], ages);
    refill(lists[1], kWeights[0]);
    refill(lists[2], kHeights[0]);
    for (HWND l : lists) SendMessageW(l, LB_SETCURSEL, 0, 0);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(w, GWLP_HINSTANCE));
    SendMessageW(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconW(instance, MAKEINTRESOURCEW(1))));
    SendMessageW(w, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0)));
}

// LB_SETCURSEL sends no LBN_SELCHANGE, so setting the row in all three lists, the sender included,
// cannot call this again. For an option, the comparison with the boy's id gives the table index:
// kGirl1 yields 0, kBoy1 yields 1.
void command(HWND w, int id, int code, HWND control) {
    if (id >= kList0 && id <= kList2 && code == LBN_SELCHANGE) {
        const LRESULT row = SendMessageW(control, LB_GETCURSEL, 0, 0);
        for (HWND l : lists) SendMessageW(l, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    } else if (code == BN_CLICKED && Button_GetCheck(control) == BST_CHECKED) {
        if (id == kGirl1 || id == kBoy1) refill(lists[1], kWeights[id == kBoy1]);
        if (id == kGirl2 || id == kBoy2) refill(lists[2], kHeights[id == kBoy2]);
    }
    (void)w;
}

LRESULT CALLBACK windowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            create(w);
            return 0;
        case WM_COMMAND:
            command(w, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_MEASUREITEM: {
            HDC dc = GetDC(w);
            HGDIOBJ old = SelectObject(dc, font);
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            SelectObject(dc, old);
            ReleaseDC(w, dc);
            // Rows are exactly as tall as the font, with no spacing added; this one height serves
            // all rows of a fixed owner-drawn list.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(tm.tmHeight);
            return TRUE;
        }
        case WM_DRAWITEM:
            drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC: {
            // Labels, options and group boxes ask for their colours here, and so does the text
            // box, because a read-only edit control sends this message instead of WM_CTLCOLOREDIT.
            const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (id == kText1 || id == 0) {
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, fillOf(id));
            return reinterpret_cast<LRESULT>(brushOf(id));
        }
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(w, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, window);
            // A group box draws its line and caption but not its inside, so the window paints
            // that. The rectangles repeat the positions in create(), 8 + 193 = 201 and 32 + 41 =
            // 73, and must change with them.
            const RECT frames[2] = {{8, 32, 201, 73}, {216, 32, 409, 73}};
            for (const RECT& f : frames) FillRect(reinterpret_cast<HDC>(wParam), &f, caption);
            return 1;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(w, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    window = CreateSolidBrush(RGB(192, 192, 255));
    caption = CreateSolidBrush(RGB(255, 192, 128));
    girl = CreateSolidBrush(RGB(255, 0, 0));
    boy = CreateSolidBrush(RGB(128, 128, 255));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PlainAntropo";
    RegisterClassExW(&wc);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 461, 352};
    // Grows the rectangle so that the inside comes out at 461 x 352. Left and top turn negative,
    // which is why the size below is taken as differences.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND w = CreateWindowExW(0, L"PlainAntropo", L"https://www.example.org Физкултура - антропологични данни", style,
                             CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                             nullptr, instance, nullptr);
    RECT work, r;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(w, &r);
    // Centres the whole window, frame included, in the area without the taskbar, before it is
    // shown, so it does not jump. A window 467 wide in a work area of 1920 starts 726 from its
    // left edge.
    SetWindowPos(w, nullptr, work.left + (work.right - work.left - (r.right - r.left)) / 2,
                 work.top + (work.bottom - work.top - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(w, show);
    // Follows ShowWindow, since activating the window gives the focus to the window itself by
    // default.
    SetFocus(GetDlgItem(w, kText1));
    UpdateWindow(w);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Dropped before IsDialogMessageW can turn Esc into an IDCANCEL command. One comparison
        // serves both messages, as the key code and the character are both 27.
        if ((message.message == WM_KEYDOWN || message.message == WM_CHAR) && message.wParam == VK_ESCAPE) continue;
        // Provides Tab and arrow key movement between the controls. When it returns true the
        // message has already been dispatched, so handling it again below would deliver it twice.
        if (IsDialogMessageW(w, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
