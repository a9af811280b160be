// The main window's geometry at its DPI: places, the font, the icons, and
// following a change of DPI.

#include "main_window.h"

#include <string>
#include <tuple>

#include "dpi.h"
#include "main_window_parts.h"
#include "resource_ids.h"
#include "text.h"

namespace antropo {
using namespace window_parts;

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
        const RECT frame = pixelRect(layout::parts().switches[*c.measure].frame->rect);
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

}  // namespace antropo
