#pragma once

// What the window shows in pixels, and what a screen reader finds in it:
// fills and caption contrast under two colour schemes, the order a reader
// names controls by, and the font the controls really use.

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "caption_contrast.h"
#include "driver.h"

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
inline std::wstring msaaText(HWND control, long child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return L"(no accessible object)";
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    std::wstring result;
    if ((accessible->*get)(which, &text) == S_OK && text) result = text;
    if (text) SysFreeString(text);
    accessible->Release();
    return result;
}

inline std::wstring msaaName(HWND control) { return msaaText(control, CHILDID_SELF, &IAccessible::get_accName); }
inline std::wstring msaaDescription(HWND control, long child) {
    return msaaText(control, child, &IAccessible::get_accDescription);
}

}  // namespace antropo::driver
