#include "main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <utility>

#include "colour_scheme.h"
#include "dialog_keys.h"
#include "dpi.h"
#include "focus_outline.h"
#include "resource_ids.h"
#include "text.h"

namespace antropo {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, no min/max
constexpr DWORD kWindowExStyle = 0;

const layout::Control& described(std::size_t slot) { return layout::controls()[slot]; }

COLORREF colorRef(layout::Rgb c) { return RGB(c.red, c.green, c.blue); }

layout::Rgb systemRgb(int index) {
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass classFor(const layout::Control& c) {
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Label: return {L"STATIC", SS_CENTER, 0};
        case layout::Kind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
        case layout::Kind::Option: return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
        case layout::Kind::List:
            // Drawn by the window: the selected row's colours must read, and
            // must tell the column with the focus from the others.
            return {L"LISTBOX",
                    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case layout::Kind::Text:
            return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

// The arrow keys of the dialog manager stay between WS_GROUP marks.
DWORD groupStyle(const layout::Control& c) { return c.joinsPreviousGroup ? 0 : WS_GROUP; }

}  // namespace

bool MainWindow::registerClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ANTROPO));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ANTROPO), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
}

HWND MainWindow::create(HINSTANCE instance) {
    const layout::Window& w = layout::window();
    // Sized again in WM_CREATE once the window's own monitor is known.
    const int dpi = dpiOf(nullptr);
    RECT frame{0, 0, MulDiv(w.clientWidth, dpi, layout::kTwipsPerInch),
               MulDiv(w.clientHeight, dpi, layout::kTwipsPerInch)};
    adjustWindowRect(frame, kWindowStyle, kWindowExStyle, dpi);
    const std::wstring caption = widen(layout::windowCaption());
    return CreateWindowExW(kWindowExStyle, kWindowClass, caption.c_str(), kWindowStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, nullptr);
}

void MainWindow::showCentred(HWND window, int show) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window, show);
    // Focused before the first paint, so that the text box is drawn once.
    SetFocus(GetDlgItem(window, controlId(*layout::focusOrder().front())));
    UpdateWindow(window);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new MainWindow(window)));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate() ? 0 : -1;
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(rowHeight());
            return TRUE;
        case WM_DRAWITEM:
            onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
            return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ERASEBKGND:
            onEraseBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_NEXTDLGCTL:
            onNextDialogControl(wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            onActivate(wParam);
            return 0;
        case WM_SYSCOLORCHANGE:
            // The controls draw with system colours too; they hear it from their parent.
            for (HWND control : controls_) SendMessageW(control, message, wParam, lParam);
            onColoursChanged();
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETHIGHCONTRAST) onColoursChanged();
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_DESTROY:
            annotations_.release();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            const LRESULT result = DefWindowProcW(hwnd_, message, wParam, lParam);
            onNcDestroy();  // deletes this
            return result;
        }
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

bool MainWindow::onCreate() {
    dpi_ = dpiOf(hwnd_);
    cueWidth_ = MulDiv(layout::kFocusCueWidth, dpi_, 96);
    readSystemColours();
    font_ = createFont();
    if (!font_) return false;
    if (dpi_ != dpiOf(nullptr)) resizeFor(nullptr);

    // Tab order is creation order: first what never takes the focus and names
    // nothing, then the focus order itself. A column's caption comes just
    // before its list, where a screen reader looks for the list's name.
    const auto& all = layout::controls();
    const auto& order = layout::focusOrder();
    for (std::size_t slot = 0; slot < all.size(); ++slot) {
        bool focusable = false;
        for (const layout::Control* c : order) focusable |= c == &all[slot];
        if (!focusable && all[slot].captions < 0) createControl(slot);
    }
    for (const layout::Control* c : order) {
        if (const layout::Control* caption = layout::captionOf(*c)) createControl(layout::slotOf(*caption));
        createControl(layout::slotOf(*c));
    }
    for (HWND control : controls_)
        if (!control) return false;
    const layout::Control& text = layout::control(layout::Array::Text1, 0);
    annotations_.nameTextBox(controls_[layout::slotOf(text)], widen(text.accessibleName));
    for (layout::Array array : {layout::Array::Option1, layout::Array::Option2}) {
        for (std::int16_t sex = 0; sex < 2; ++sex) {
            const layout::Control& option = layout::control(array, sex);
            annotations_.describeOption(controls_[layout::slotOf(option)],
                                        widen(layout::control(*option.container, 0).accessibleName));
        }
    }
    keepTextCaretOnTab(controls_[layout::slotOf(text)]);
    updateFocusCueColours();
    for (const layout::Control* c : order)
        outlineFocus(controls_[layout::slotOf(*c)], &cueColours_[layout::slotOf(*c)], &cueWidth_);

    // The class icons serve Windows; the window manager under Wine asks the window.
    for (auto [which, index] : {std::pair{ICON_BIG, GCLP_HICON}, std::pair{ICON_SMALL, GCLP_HICONSM}})
        SendMessageW(hwnd_, WM_SETICON, static_cast<WPARAM>(which), static_cast<LPARAM>(GetClassLongPtrW(hwnd_, index)));

    viewChanged(form_.view());  // the start-up contents, nothing selected yet
    form_.setObserver(this);
    form_.Load();
    return true;
}

void MainWindow::createControl(std::size_t slot) {
    const layout::Control& c = described(slot);
    const RECT r = placeOf(slot);
    const ControlClass cls = classFor(c);
    HWND control = CreateWindowExW(cls.exStyle, cls.name, L"", WS_CHILD | WS_VISIBLE | cls.style | groupStyle(c),
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(c))),
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE)),
                                   nullptr);
    if (!control) return;
    // The font first, then the text: the text box lays its 863 characters
    // out once, in the font they are shown in.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (!c.text.empty()) SetWindowTextW(control, widen(c.text).c_str());
    controls_[slot] = control;
}

// A list row as tall as its text, as a list box of that font makes it.
int MainWindow::rowHeight() const {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// A row of a list: the system's colours, the selected one in the highlight
// in the column with the focus and in a quieter fill in the others, each
// with text that reads on it.
void MainWindow::onDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_LISTBOX || item.itemID == static_cast<UINT>(-1)) return;
    layout::Colours colours{systemRgb(COLOR_WINDOW), systemRgb(COLOR_WINDOWTEXT)};
    if (item.itemState & ODS_SELECTED) {
        const layout::SelectionColours selection =
            layout::selectionColours(systemRgb(COLOR_HIGHLIGHT), systemRgb(COLOR_HIGHLIGHTTEXT), colours.background,
                                     colours.text);
        colours = GetFocus() == item.hwndItem ? selection.focused : selection.unfocused;
    }
    wchar_t text[16]{};
    const LRESULT n = SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    const COLORREF oldText = SetTextColor(item.hDC, colorRef(colours.text));
    const COLORREF oldBack = SetBkColor(item.hDC, colorRef(colours.background));
    HGDIOBJ oldFont = SelectObject(item.hDC, font_);
    ExtTextOutW(item.hDC, item.rcItem.left + 1, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, text,
                n > 0 ? static_cast<UINT>(n) : 0, nullptr);
    SelectObject(item.hDC, oldFont);
    SetBkColor(item.hDC, oldBack);
    SetTextColor(item.hDC, oldText);
}

HFONT MainWindow::createFont() const {
    const layout::Window& w = layout::window();
    const std::wstring face = widen(w.fontFamily);
    return CreateFontW(-MulDiv(w.fontPoints, dpi_, 72), 0, 0, 0, w.fontWeight, FALSE, FALSE, FALSE,
                       static_cast<DWORD>(w.fontCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_ROMAN, face.c_str());
}

// The window's size for the current DPI: the suggested rectangle Windows
// gives with a DPI change, or the client area from the description.
void MainWindow::resizeFor(const RECT* suggested) {
    if (suggested) {
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const layout::Window& w = layout::window();
    RECT frame{0, 0, MulDiv(w.clientWidth, dpi_, layout::kTwipsPerInch),
               MulDiv(w.clientHeight, dpi_, layout::kTwipsPerInch)};
    adjustWindowRect(frame, kWindowStyle, kWindowExStyle, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// Moved to a monitor of another DPI, or the scale changed in Settings: the
// font and every control follow at the new DPI, and the window redraws once.
void MainWindow::onDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    cueWidth_ = MulDiv(layout::kFocusCueWidth, dpi_, 96);
    HFONT font = createFont();
    if (!font) return;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    resizeFor(&suggested);
    for (std::size_t slot = 0; slot < controls_.size(); ++slot) {
        const RECT r = placeOf(slot);
        SendMessageW(controls_[slot], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(controls_[slot], r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    DeleteObject(font_);
    font_ = font;
    // A list drawn by the window keeps the row height it was first given.
    for (std::size_t slot = 0; slot < controls_.size(); ++slot)
        if (layout::kindOf(described(slot).array) == layout::Kind::List)
            SendMessageW(controls_[slot], LB_SETITEMHEIGHT, 0, rowHeight());
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// A control's place in the window's client area; the options sit inside
// their frame but are the window's children.
RECT MainWindow::placeOf(std::size_t slot) const {
    const layout::Control& c = described(slot);
    RECT r = pixelRect(c.rect);
    if (c.container) {
        const RECT frame = pixelRect(layout::control(*c.container, 0).rect);
        OffsetRect(&r, frame.left, frame.top);
    }
    return r;
}

RECT MainWindow::pixelRect(const layout::TwipsRect& t) const {
    const int left = MulDiv(t.left, dpi_, layout::kTwipsPerInch);
    const int top = MulDiv(t.top, dpi_, layout::kTwipsPerInch);
    return {left, top, left + MulDiv(t.width, dpi_, layout::kTwipsPerInch),
            top + MulDiv(t.height, dpi_, layout::kTwipsPerInch)};
}

HBRUSH MainWindow::brush(layout::Rgb colour) {
    for (const auto& [rgb, handle] : brushes_)
        if (rgb == colour) return handle;
    HBRUSH handle = CreateSolidBrush(colorRef(colour));
    brushes_.emplace_back(colour, handle);
    return handle;
}

std::size_t MainWindow::slotOf(HWND control) const {
    for (std::size_t slot = 0; slot < controls_.size(); ++slot)
        if (controls_[slot] == control) return slot;
    return controls_.size();
}

void MainWindow::onCommand(int id, int code, HWND control) {
    const std::size_t slot = static_cast<std::size_t>(id - kFirstControlId);
    if (id < kFirstControlId || slot >= controls_.size() || controls_[slot] != control) return;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::List:
            if (code == LBN_SELCHANGE) {
                const auto row = static_cast<std::int16_t>(SendMessageW(control, LB_GETCURSEL, 0, 0));
                form_.userSelectedRow(c.index, row);
            }
            break;
        case layout::Kind::Option:
            if (code == BN_CLICKED && Button_GetCheck(control) == BST_CHECKED) {
                form_.userTurnedOn(c.array == layout::Array::Option1 ? OptionArray::Option1 : OptionArray::Option2,
                                   c.index);
            }
            break;
        default:
            break;
    }
}

LRESULT MainWindow::onControlColour(HDC dc, HWND control) {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size()) return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(control));
    const layout::Control& c = described(slot);
    if (!c.background) {
        // A read-only edit would turn grey; the text keeps the ordinary window colours.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    const layout::Colours colours = layout::coloursOf(layout::kindOf(c.array), *c.background, system_);
    SetTextColor(dc, colorRef(colours.text));
    SetBkColor(dc, colorRef(colours.background));
    return reinterpret_cast<LRESULT>(brush(colours.background));
}

void MainWindow::readSystemColours() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                      (contrast.dwFlags & HCF_HIGHCONTRASTON);
    system_ = {systemRgb(COLOR_WINDOW), systemRgb(COLOR_WINDOWTEXT), systemRgb(COLOR_BTNFACE),
               systemRgb(COLOR_BTNTEXT), high};
}

// The focus outline stands out from the surface it is drawn on: an option's
// fill, or the system's window colour inside the lists and the text box.
void MainWindow::updateFocusCueColours() {
    for (std::size_t slot = 0; slot < controls_.size(); ++slot) {
        const layout::Control& c = described(slot);
        cueColours_[slot] = colorRef(layout::focusCueColour(c.background ? fill(c) : system_.window));
    }
}

// Another colour scheme, or high contrast turned on or off, while the window is open.
void MainWindow::onColoursChanged() {
    readSystemColours();
    updateFocusCueColours();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

layout::Rgb MainWindow::fill(const layout::Control& c) const {
    return layout::coloursOf(layout::kindOf(c.array), *c.background, system_).background;
}

void MainWindow::onEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    const layout::Rgb windowFill =
        layout::coloursOf(layout::Kind::Label, layout::window().background, system_).background;
    FillRect(dc, &client, brush(windowFill));
    // A group box paints only its edge and caption; its inside is ours to fill.
    for (layout::Array frame : {layout::Array::Frame1, layout::Array::Frame2}) {
        const layout::Control& c = layout::control(frame, 0);
        const RECT r = pixelRect(c.rect);
        FillRect(dc, &r, brush(fill(c)));
    }
}

void MainWindow::onNextDialogControl(WPARAM wParam, LPARAM lParam) {
    HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
    if (next) SetFocus(next);
}

void MainWindow::onActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        focusBeforeDeactivation_ = GetFocus();
    } else if (focusBeforeDeactivation_ && IsChild(hwnd_, focusBeforeDeactivation_)) {
        SetFocus(focusBeforeDeactivation_);
    }
}

void MainWindow::onNcDestroy() {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    for (const auto& entry : brushes_) DeleteObject(entry.second);
    DeleteObject(font_);
    delete this;
}

void MainWindow::viewChanged(const FormView& view) {
    for (std::int16_t column = 0; column < kColumnCount; ++column) redrawColumn(column);
    redrawOptions(OptionArray::Option1, layout::Array::Option1);
    redrawOptions(OptionArray::Option2, layout::Array::Option2);
    describeRows(view);
}

// The answer as the selected row's description, what a screen reader adds
// to the row it reads, in every column.
void MainWindow::describeRows(const FormView& view) {
    const ColumnView& ages = view.columns[kAgeColumn];
    std::vector<std::wstring> answers(ages.rows.size());
    if (ages.selected >= 0 && !view.answer.empty())
        answers[static_cast<std::size_t>(ages.selected)] = widen(view.answer);
    std::vector<HWND> lists;
    for (std::int16_t column = 0; column < kColumnCount; ++column)
        lists.push_back(controls_[layout::slotOf(layout::control(layout::Array::List1, column))]);
    annotations_.describeRows(lists, answers);
}

// LB_SETCURSEL and BM_SETCHECK notify nobody, so the redraw cannot loop back.
void MainWindow::redrawColumn(std::int16_t column) {
    const layout::Control& c = layout::control(layout::Array::List1, column);
    HWND list = controls_[layout::slotOf(c)];
    const ListColumn& rows = form_.List1(column);
    bool same = SendMessageW(list, LB_GETCOUNT, 0, 0) == rows.ListCount();
    for (std::int16_t i = 0; same && i < rows.ListCount(); ++i) {
        wchar_t shown[16]{};
        const std::wstring wanted = widen(rows.List(i));
        same = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) == static_cast<LRESULT>(wanted.size()) &&
               SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(shown)) != LB_ERR &&
               wanted == shown;
    }
    if (!same) {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (const std::string& row : rows.rows())
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(row).c_str()));
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
    if (SendMessageW(list, LB_GETCURSEL, 0, 0) != rows.ListIndex())
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(rows.ListIndex()), 0);
}

void MainWindow::redrawOptions(OptionArray array, layout::Array controls) {
    const OptionPair& pair = form_.options(array);
    for (std::int16_t sex = 0; sex < 2; ++sex) {
        const layout::Control& c = layout::control(controls, sex);
        HWND button = controls_[layout::slotOf(c)];
        const bool on = pair.Value(sex);
        if ((Button_GetCheck(button) == BST_CHECKED) != on) Button_SetCheck(button, on ? BST_CHECKED : BST_UNCHECKED);
        // Tab enters a frame at the option that is on, as in a dialog box.
        const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        const LONG_PTR wanted = (on || (pair.selected() < 0 && sex == 0)) ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        if (wanted != style) SetWindowLongPtrW(button, GWL_STYLE, wanted);
    }
}

}  // namespace antropo
