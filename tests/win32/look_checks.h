#pragma once

// What the window shows in pixels, and what a screen reader finds in it:
// the captions' fills and contrast under a colour scheme, the width of
// their words in the expected font, and the controls' accessible texts.
// Used on the window made in the test's own process and on the shipped
// program's window alike.

#include <windows.h>

#include <oleacc.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "caption_contrast.h"
#include "driver.h"
#include "expected_values.h"
#include "text.h"
#include "window_ids.h"
#include "window_layout.h"

namespace antropo::driver {

// The window's client area as it is on the screen.
class Screenshot {
public:
    explicit Screenshot(HWND window) : window_(window) {
        RECT client{};
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        HDC screen = GetDC(window);
        pixels_ = copyPixels(screen, 0, 0, width_, height_);
        ReleaseDC(window, screen);
    }

    // A rectangle of a control's client area, measured.
    testing::CaptionLook measure(HWND control, RECT r) const {
        MapWindowPoints(control, window_, reinterpret_cast<POINT*>(&r), 2);
        return testing::measureCaption(r.right - r.left, r.bottom - r.top, [&](int x, int y) {
            const std::uint32_t v = pixels_[static_cast<std::size_t>((r.top + y) * width_ + r.left + x)];
            return testing::Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                  static_cast<std::uint8_t>(v)};
        });
    }

    // How many pixels of a control's whole rectangle, border included,
    // differ from another shot's by `ratio` or more.
    int changedFrom(const Screenshot& other, HWND control, double ratio) const {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&r), 2);
        int changed = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const auto at = static_cast<std::size_t>(y * width_ + x);
                changed += testing::wcagContrast(pixel(pixels_[at]), pixel(other.pixels_[at])) >= ratio;
            }
        return changed;
    }

private:
    static testing::Pixel pixel(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }

    HWND window_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A text MSAA gives of a control's client object (child 0) or one of its
// children, as a screen reader asks for it: get_accName, get_accDescription.
using AccessibleGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
inline std::wstring accessibleText(IAccessible* accessible, long child, AccessibleGetter get) {
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    std::wstring result;
    if ((accessible->*get)(which, &text) == S_OK && text) result = text;
    if (text) SysFreeString(text);
    return result;
}
inline std::wstring msaaText(HWND control, long child, AccessibleGetter get) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return L"(no accessible object)";
    std::wstring result = accessibleText(accessible, child, get);
    accessible->Release();
    return result;
}

inline std::wstring msaaName(HWND control) { return msaaText(control, CHILDID_SELF, &IAccessible::get_accName); }
inline std::wstring msaaDescription(HWND control, long child) {
    return msaaText(control, child, &IAccessible::get_accDescription);
}

inline HWND controlOf(HWND window, layout::Array array, int index) {
    return GetDlgItem(window, controlId(layout::control(array, static_cast<std::int16_t>(index))));
}

inline testing::Pixel pixelOf(expected::Colour c) { return {c.red, c.green, c.blue}; }

// The words a caption shows, from the expected values.
inline std::wstring captionText(int label) {
    return widen(label == 0 ? expected::kHeading : expected::kColumnCaptions.at(static_cast<std::size_t>(label - 1)));
}

// Font handles belong to the program's process, so the font is checked on
// the screen too: the ink of each caption must span what the expected font
// gives at `dpi`, centred.
inline void checkCaptionInk(Checks& t, HWND window, int dpi) {
    const int height = -MulDiv(expected::kFontPoints, dpi, 72);
    auto font = [](int h) {
        return CreateFontW(h, 0, 0, 0, expected::kFontWeight, FALSE, FALSE, FALSE,
                           static_cast<BYTE>(expected::kFontCharset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, widen(expected::kFontFamily).c_str());
    };
    HFONT expectedFont = font(height), small = font(height * 3 / 4);
    HDC screen = GetDC(nullptr);
    const COLORREF back = RGB(expected::kCaptionColour.red, expected::kCaptionColour.green, expected::kCaptionColour.blue);
    for (int i = 0; i < 4; ++i) {
        HWND label = controlOf(window, layout::Array::Label1, i);
        const std::wstring text = captionText(i);
        SIZE want{}, smaller{};
        HGDIOBJ old = SelectObject(screen, expectedFont);
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &want);
        SelectObject(screen, small);
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &smaller);
        SelectObject(screen, old);

        RECT client{};
        GetClientRect(label, &client);
        POINT origin{0, 0};
        ClientToScreen(label, &origin);
        const std::vector<std::uint32_t> pixels = copyPixels(screen, origin.x, origin.y, client.right, client.bottom);
        int left = client.right, right = -1;
        // A column caption's lowest rows are shared with the list box below it;
        // the upper three quarters hold the whole width of the text.
        for (int y = 0; y < client.bottom * 3 / 4; ++y)
            for (int x = 0; x < client.right; ++x) {
                const std::uint32_t v = pixels[static_cast<std::size_t>(y * client.right + x)];
                if (RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) != back) {
                    if (x < left) left = x;
                    if (x > right) right = x;
                }
            }
        const int ink = right - left + 1;
        const std::string name = layout::controlName(layout::control(layout::Array::Label1, static_cast<std::int16_t>(i)));
        const std::string at = " at " + std::to_string(dpi) + " dpi";
        t.check(right >= 0 && ink <= want.cx + 2 && ink >= want.cx - 6 && ink > smaller.cx + 4,
                name + " ink " + std::to_string(ink) + " px, the font gives " + std::to_string(want.cx) + at);
        t.check(std::abs((left + right) / 2 - client.right / 2) <= 2, name + " text centred" + at);
    }
    ReleaseDC(nullptr, screen);
    DeleteObject(expectedFont);
    DeleteObject(small);
}

// The fills and the readability of every caption, sampled on the screen.
// A scheme only changes the system's colours: the program keeps its fills
// and must keep its texts readable on them.
// With `everyFill`, every fill is that one colour: high contrast replaces
// the design's fills by the system's pairs.
// A test's colours reach what the program paints, not what a control draws
// by itself: `frameCaptionsByTheControl` leaves out the frames' words.
inline void checkCaptionFills(Checks& t, HWND window, int dpi, const std::string& scheme,
                              std::optional<testing::Pixel> everyFill = std::nullopt,
                              bool frameCaptionsByTheControl = false) {
    using testing::Pixel;
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    const Pixel orange = pixelOf(expected::kCaptionColour), red = pixelOf(expected::kGirlColour),
                blue = pixelOf(expected::kBoyColour), lilac = pixelOf(expected::kWindowColour);
    enum class Part { Caption, Beside, Inside, Below };
    struct Place {
        const char* name;
        layout::Array array;
        int index;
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
    const Screenshot shot(window);
    for (const Place& place : places) {
        HWND h = controlOf(window, place.array, place.index);
        RECT c{};
        GetClientRect(h, &c);
        const int w = c.right, hgt = c.bottom;
        RECT r{};
        HWND in = h;
        switch (place.part) {
            case Part::Caption:  // right behind the words, where a missing fill would show
                r = layout::kindOf(place.array) == layout::Kind::Frame ? RECT{w * 35 / 100, 0, w * 65 / 100, px(240)}
                                                                        : RECT{w / 4, hgt / 4, w * 3 / 4, hgt * 3 / 4};
                break;
            case Part::Beside: r = {px(240), 0, w, hgt}; break;  // right of the round indicator
            case Part::Inside: r = {px(1400), px(270), px(1600), px(500)}; break;  // between the options
            case Part::Below: {
                RECT text{};
                GetWindowRect(h, &text);
                MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&text), 2);
                RECT client{};
                GetClientRect(window, &client);
                r = {0, text.bottom + 2, client.right, client.bottom};
                in = window;
                break;
            }
        }
        const testing::CaptionLook look = shot.measure(in, r);
        const Pixel want = everyFill ? *everyFill : place.fill;
        t.check(look.fill == want, scheme + ": " + place.name + " fill " + testing::show(look.fill) + ", want " +
                                       testing::show(want));
        const bool byTheControl = frameCaptionsByTheControl && layout::kindOf(place.array) == layout::Kind::Frame;
        if ((place.part == Part::Caption || place.part == Part::Beside) && !byTheControl)
            t.check(look.contrast >= 4.5, scheme + ": " + place.name + " text " + testing::show(look.text) + " on " +
                                              testing::show(look.fill) + ": contrast " +
                                              std::to_string(look.contrast));
    }
}

}  // namespace antropo::driver
