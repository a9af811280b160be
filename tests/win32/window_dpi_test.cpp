// The window at a DPI and moved to others: places, fonts, icons, row
// heights and the outline's width.

#include "window_test.h"

namespace antropo::window_test {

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

}  // namespace antropo::window_test
