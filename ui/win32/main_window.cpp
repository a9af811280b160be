#include "main_window.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <string>
#include <tuple>
#include <utility>

#include "colour_scheme.h"
#include "dpi.h"
#include "resource_ids.h"
#include "text.h"

namespace antropo {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, no min/max
constexpr DWORD kWindowExStyle = 0;

const layout::Control& described(std::size_t slot) { return layout::controls()[slot]; }

COLORREF colorRef(layout::Rgb c) { return RGB(c.red, c.green, c.blue); }

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass classFor(const layout::Control& c) {
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Label: return {L"STATIC", SS_CENTER, 0};
        case layout::Kind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
        // Tab reaches a frame at its option that is on: a radio button that is
        // checked takes WS_TABSTOP itself.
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
    // The dialog manager keeps its state in these bytes of a dialog window.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
}

HWND MainWindow::create(HINSTANCE instance, const SystemColourSource& colours) {
    const layout::Window& w = layout::window();
    // Sized again in WM_CREATE once the window's own monitor is known.
    const int dpi = dpiOf(nullptr);
    RECT frame{0, 0, MulDiv(w.clientWidth, dpi, layout::kTwipsPerInch),
               MulDiv(w.clientHeight, dpi, layout::kTwipsPerInch)};
    adjustWindowRect(frame, kWindowStyle, kWindowExStyle, dpi);
    const std::wstring caption = widen(layout::windowCaption());
    return CreateWindowExW(kWindowExStyle, kWindowClass, caption.c_str(), kWindowStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, const_cast<SystemColourSource*>(&colours));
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
    // The first of the focus order, through the dialog manager, before the
    // first paint, so that the text box is drawn once.
    SendMessageW(window, WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(GetDlgItem(window, controlId(*layout::focusOrder().front()))), TRUE);
    UpdateWindow(window);
}

void MainWindow::dispatch(HWND window, MSG& message) {
    if (IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* colours = static_cast<const SystemColourSource*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new MainWindow(window, *colours)));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefDlgProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate() ? 0 : -1;
        case WM_COMMAND:
            // IDOK and IDCANCEL, the dialog manager's Enter and Escape, do nothing here.
            onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CLOSE:  // Alt+F4 and the close box
            DestroyWindow(hwnd_);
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
            return DefDlgProcW(hwnd_, message, wParam, lParam);
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            const LRESULT result = DefDlgProcW(hwnd_, message, wParam, lParam);
            onNcDestroy();  // deletes this
            return result;
        }
        default:
            return DefDlgProcW(hwnd_, message, wParam, lParam);
    }
}

bool MainWindow::onCreate() {
    dpi_ = dpiOf(hwnd_);
    cueWidth_ = MulDiv(layout::kFocusCueWidth, dpi_, 96);
    readSystemColours();
    makeBrushes();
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
    for (const layout::Control* c : order) giveControlItsJobs(controls_[layout::slotOf(*c)], layout::kindOf(c->array), this);
    setIcons();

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

// The title bar's and Alt+Tab's icons, drawn for the window's monitor, not
// scaled from another size; each set frees the one it replaces.
void MainWindow::setIcons() {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
    for (auto [which, x, y, held] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON, &bigIcon_},
                                     std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON, &smallIcon_}}) {
        auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ANTROPO), IMAGE_ICON,
                                                   metricForDpi(x, dpi_), metricForDpi(y, dpi_), 0));
        if (!icon) continue;
        SendMessageW(hwnd_, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon));
        if (*held) DestroyIcon(*held);
        *held = icon;
    }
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
    const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    std::wstring text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, L'\0');
    const LRESULT n = SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    const COLORREF oldText = SetTextColor(item.hDC, colorRef(colours.text));
    const COLORREF oldBack = SetBkColor(item.hDC, colorRef(colours.background));
    HGDIOBJ oldFont = SelectObject(item.hDC, font_);
    ExtTextOutW(item.hDC, item.rcItem.left + 1, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, text.c_str(),
                n > 0 && n <= length ? static_cast<UINT>(n) : 0, nullptr);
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
// font, the icons and every control follow at the new DPI, and the window
// redraws once.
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
    setIcons();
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
    if (handle) brushes_.emplace_back(colour, handle);
    return handle;
}

// The brushes of the colours the scheme paints with, and no others: a
// colour change frees those it no longer uses.
void MainWindow::makeBrushes() {
    std::vector<layout::Rgb> used{windowFill(), system_.window};
    for (const layout::Control& c : layout::controls())
        if (c.background) used.push_back(layout::coloursOf(layout::kindOf(c.array), *c.background, system_).background);
    for (auto entry = brushes_.begin(); entry != brushes_.end();) {
        bool needed = false;
        for (layout::Rgb colour : used) needed |= colour == entry->first;
        if (needed) {
            ++entry;
        } else {
            DeleteObject(entry->second);
            entry = brushes_.erase(entry);
        }
    }
    for (layout::Rgb colour : used) brush(colour);
}

void MainWindow::freeBrushes() {
    for (const auto& entry : brushes_) DeleteObject(entry.second);
    brushes_.clear();
}

std::size_t MainWindow::slotOf(HWND control) const {
    for (std::size_t slot = 0; slot < controls_.size(); ++slot)
        if (controls_[slot] == control) return slot;
    return controls_.size();
}

HWND MainWindow::controlOf(layout::Array array, std::int16_t index) const {
    return controls_[layout::slotOf(layout::control(array, index))];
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
    if (slot >= controls_.size())
        return DefDlgProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const layout::Control& c = described(slot);
    // A read-only edit would turn grey; the text keeps the ordinary window colours.
    const layout::Colours colours = c.background
                                        ? layout::coloursOf(layout::kindOf(c.array), *c.background, system_)
                                        : layout::Colours{system_.window, system_.windowText};
    SetTextColor(dc, colorRef(colours.text));
    SetBkColor(dc, colorRef(colours.background));
    return reinterpret_cast<LRESULT>(brush(colours.background));
}

layout::Rgb MainWindow::systemRgb(int index) const {
    const COLORREF c = colours_.colour(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

void MainWindow::readSystemColours() {
    system_ = {systemRgb(COLOR_WINDOW), systemRgb(COLOR_WINDOWTEXT), systemRgb(COLOR_BTNFACE),
               systemRgb(COLOR_BTNTEXT), colours_.highContrast()};
}

// The focus outline stands out from both of its sides. An option's is drawn
// inside it: its fill within, the frame's and, where the option meets the
// frame's edge, the window's without. A list's or the text box's is drawn on
// its border: the window's fill and a column's caption, which overlaps the
// list's top, without; within, the rows and the highlight of the focused
// column's selected row, or the text box's fill.
ControlHost::FocusCue MainWindow::focusCue(HWND control, std::optional<Covered> covered) const {
    auto same = [](const std::optional<Covered>& a, const std::optional<Covered>& b) {
        return a.has_value() == b.has_value() && (!a || (a->outer == b->outer && a->inner == b->inner));
    };
    for (const auto& [held, heldCovered, cue] : cues_)
        if (held == control && same(heldCovered, covered)) return cue;
    const std::size_t slot = slotOf(control);
    const layout::Rgb window = windowFill();
    layout::FocusCueColours cue{};
    auto rgb = [](COLORREF c) { return layout::Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
    if (slot >= controls_.size()) {
        cue = layout::focusCueColours({window}, {window}, window, window);
    } else {
        const layout::Control& c = described(slot);
        switch (layout::kindOf(c.array)) {
            case layout::Kind::Option:
                // Drawn over the option's own fill.
                cue = layout::focusCueColours({fill(layout::control(*c.container, 0)), window}, {fill(c)}, fill(c),
                                              fill(c));
                break;
            case layout::Kind::List: {
                const layout::Rgb rows = systemRgb(COLOR_WINDOW);
                const layout::Rgb selected =
                    layout::selectionColours(systemRgb(COLOR_HIGHLIGHT), systemRgb(COLOR_HIGHLIGHTTEXT), rows,
                                             systemRgb(COLOR_WINDOWTEXT))
                        .focused.background;
                const layout::Control* caption = layout::captionOf(c);
                cue = layout::focusCueColours({window, caption ? fill(*caption) : window}, {rows, selected},
                                              covered ? rgb(covered->outer) : window,
                                              covered ? rgb(covered->inner) : rows);
                break;
            }
            default:
                cue = layout::focusCueColours({window}, {system_.window}, covered ? rgb(covered->outer) : window,
                                              covered ? rgb(covered->inner) : system_.window);
                break;
        }
    }
    const FocusCue result{colorRef(cue.outer), colorRef(cue.inner)};
    cues_.emplace_back(control, covered, result);
    return result;
}

layout::Rgb MainWindow::windowFill() const {
    return layout::coloursOf(layout::Kind::Label, layout::window().background, system_).background;
}

// Another colour scheme, or high contrast turned on or off, while the window is open.
void MainWindow::onColoursChanged() {
    readSystemColours();
    cues_.clear();
    makeBrushes();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

layout::Rgb MainWindow::fill(const layout::Control& c) const {
    return layout::coloursOf(layout::kindOf(c.array), *c.background, system_).background;
}

void MainWindow::onEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, brush(windowFill()));
    // A group box paints only its edge and caption; its inside is ours to fill.
    for (layout::Array frame : {layout::Array::Frame1, layout::Array::Frame2}) {
        const layout::Control& c = layout::control(frame, 0);
        const RECT r = pixelRect(c.rect);
        FillRect(dc, &r, brush(fill(c)));
    }
}

void MainWindow::onNcDestroy() {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    freeBrushes();
    DeleteObject(font_);
    for (HICON icon : {bigIcon_, smallIcon_})
        if (icon) DestroyIcon(icon);
    delete this;
}

// Every part of the window from the view, after every change: the rows and
// the selected row of each column, the option that is on in each frame, and
// the answer every option and every column's current row carries.
void MainWindow::viewChanged(const FormView& view) {
    for (std::int16_t column = 0; column < kColumnCount; ++column)
        renderColumn(column, view.columns[static_cast<std::size_t>(column)]);
    for (layout::Array array : {layout::Array::Option1, layout::Array::Option2}) {
        const std::int16_t chosen = view.chosen[array == layout::Array::Option1 ? 0 : 1];
        for (std::int16_t sex = 0; sex < 2; ++sex)
            Button_SetCheck(controlOf(array, sex), sex == chosen ? BST_CHECKED : BST_UNCHECKED);
    }
    const bool answerChanged = widen(view.answer) != answer_;
    answer_ = widen(view.answer);
    shown_ = view;
    if (answerChanged) announceAnswer();
}

// LB_SETCURSEL notifies nobody, so the rendering cannot loop back. Rows are
// replaced in place, so that the list keeps its scroll position.
void MainWindow::renderColumn(std::int16_t column, const ColumnView& rows) {
    HWND list = controlOf(layout::Array::List1, column);
    const std::vector<std::string>& before = shown_.columns[static_cast<std::size_t>(column)].rows;
    if (rows.rows != before) {
        const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        if (rows.rows.size() != before.size()) SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            const std::wstring text = widen(rows.rows[i]);
            if (rows.rows.size() == before.size()) SendMessageW(list, LB_DELETESTRING, i, 0);
            SendMessageW(list, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(rows.selected), 0);
        if (top > 0) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    } else {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(rows.selected), 0);
    }
}

// Screen readers hear that the descriptions changed; they read them again
// from the controls' objects, where they are always the current answer. The
// control with the focus is not told: a change there comes with its own
// news (its row or its option), or with the focus arriving after a click,
// and a reader reads the answer with that; told again, it would say it twice.
void MainWindow::announceAnswer() {
    HWND focus = GetFocus();
    auto tell = [focus](HWND control, LONG child) {
        if (control != focus) NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, child);
    };
    for (layout::Array array : {layout::Array::Option1, layout::Array::Option2})
        for (std::int16_t sex = 0; sex < 2; ++sex) tell(controlOf(array, sex), CHILDID_SELF);
    for (std::int16_t column = 0; column < kColumnCount; ++column) {
        const std::int16_t row = shown_.columns[static_cast<std::size_t>(column)].selected;
        if (row >= 0) tell(controlOf(layout::Array::List1, column), row + 1);
    }
}

// The lists and the text box by their own names; an option by its word and
// its frame's, since both frames hold a "Момиче" and a "Момче".
std::optional<std::wstring> MainWindow::name(HWND control, long child) const {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size() || child != CHILDID_SELF) return std::nullopt;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Option:
            return widen(layout::control(*c.container, 0).accessibleName) + L": " + widen(c.accessibleName);
        case layout::Kind::List:
        case layout::Kind::Text:
            return widen(c.accessibleName);
        default:
            return std::nullopt;
    }
}

// The answer, on every option and on every column's current row.
std::optional<std::wstring> MainWindow::description(HWND control, long child) const {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size()) return std::nullopt;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Option:
            if (child == CHILDID_SELF) return answer_;
            return std::nullopt;
        case layout::Kind::List:
            if (child != CHILDID_SELF && child == shown_.columns[static_cast<std::size_t>(c.index)].selected + 1)
                return answer_;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace antropo
