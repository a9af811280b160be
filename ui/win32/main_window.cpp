#include "main_window.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <string>
#include <tuple>
#include <utility>

#include "colour_scheme.h"
#include "dpi.h"
#include "main_window_parts.h"
#include "text.h"

namespace antropo {
using namespace window_parts;

namespace {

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
        if (!focusable && !all[slot].column) createControl(slot);  // captions come with their lists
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
    form_.start();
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

std::size_t MainWindow::slotOf(HWND control) const {
    for (std::size_t slot = 0; slot < controls_.size(); ++slot)
        if (controls_[slot] == control) return slot;
    return controls_.size();
}

HWND MainWindow::handleOf(const layout::Control* control) const { return controls_[layout::slotOf(*control)]; }

void MainWindow::onCommand(int id, int code, HWND control) {
    const std::size_t slot = static_cast<std::size_t>(id - kFirstControlId);
    if (id < kFirstControlId || slot >= controls_.size() || controls_[slot] != control) return;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::List:
            if (code == LBN_SELCHANGE) {
                const auto row = static_cast<std::int16_t>(SendMessageW(control, LB_GETCURSEL, 0, 0));
                form_.chooseRow(*c.column, row);
            }
            break;
        case layout::Kind::Option:
            if (code == BN_CLICKED && Button_GetCheck(control) == BST_CHECKED) form_.chooseSex(*c.measure, *c.sex);
            break;
        default:
            break;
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

}  // namespace antropo
