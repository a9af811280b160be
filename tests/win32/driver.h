#pragma once

// A small harness for both Windows suites, the window in the test's own
// process and the shipped antropo.exe run from another: counted checks,
// waiting for the program to catch up, real input and the screen's pixels.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "walk.h"

namespace antropo::driver {

// A window's UTF-16 text as the shared expectations hold it, in UTF-8.
inline std::string utf8(const std::wstring& v) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, v.c_str(), static_cast<int>(v.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, v.c_str(), static_cast<int>(v.size()), s.data(), n, nullptr, nullptr);
    return s;
}

class Checks {
public:
    void group(const char* name) {
        group_ = name;
    }
    bool check(bool ok, const std::string& what) {
        if (ok) {
            ++passed_;
        } else {
            ++failed_;
            std::printf("FAIL %s: %s\n", group_.c_str(), what.c_str());
            std::fflush(stdout);
        }
        return ok;
    }
    template <typename A, typename B>
    bool equal(const A& actual, const B& expected, const std::string& what) {
        return check(actual == expected, what + " (got " + show(actual) + ", want " + show(expected) + ")");
    }
    int finish() const {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
    }
    int failed() const { return failed_; }

private:
    static std::string show(long long v) { return std::to_string(v); }
    static std::string show(int v) { return std::to_string(v); }
    static std::string show(long v) { return std::to_string(v); }
    static std::string show(unsigned long v) { return std::to_string(v); }
    static std::string show(unsigned v) { return std::to_string(v); }
    static std::string show(bool v) { return v ? "true" : "false"; }
    static std::string show(const std::wstring& v) { return '"' + utf8(v) + '"'; }
    static std::string show(const std::string& v) { return '"' + v + '"'; }
    static std::string show(const char* v) { return show(std::string(v)); }
    template <typename T>
    static std::string show(const T&) { return "?"; }

    std::string group_;
    int passed_ = 0;
    int failed_ = 0;
};

// Lets the program process what was sent or posted to it.
inline void settle(HANDLE process, HWND window) {
    for (int i = 0; i < 3; ++i) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
        WaitForInputIdle(process, 2000);
        Sleep(15);
    }
}

inline void key(WORD vk, bool shift = false, bool control = false) {
    INPUT inputs[6]{};
    int n = 0;
    auto add = [&](WORD code, bool up) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n].ki.wVk = code;
        inputs[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++n;
    };
    if (shift) add(VK_SHIFT, false);
    if (control) add(VK_CONTROL, false);
    add(vk, false);
    add(vk, true);
    if (control) add(VK_CONTROL, true);
    if (shift) add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
}

// A left click at a point of a control's client area, through the system's input queue.
inline void click(HWND control, POINT at, bool control_key = false) {
    ClientToScreen(control, &at);
    SetCursorPos(at.x, at.y);
    INPUT inputs[4]{};
    int n = 0;
    if (control_key) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n].ki.wVk = VK_CONTROL;
        ++n;
    }
    inputs[n].type = INPUT_MOUSE;
    inputs[n].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ++n;
    inputs[n].type = INPUT_MOUSE;
    inputs[n].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ++n;
    if (control_key) {
        inputs[n].type = INPUT_KEYBOARD;
        inputs[n].ki.wVk = VK_CONTROL;
        inputs[n].ki.dwFlags = KEYEVENTF_KEYUP;
        ++n;
    }
    SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
}

// The window's columns are the system's list boxes, which take Left and
// Right as Up and Down: what every Windows suite expects of the walk.
inline constexpr expected::SidewaysInAList kLists = expected::SidewaysInAList::Moves;

// A key of the shared walk pressed through the system's input queue.
inline void pressKey(expected::Key k) {
    using K = expected::Key;
    const WORD vk = k == K::Tab || k == K::ShiftTab ? VK_TAB
                    : k == K::Up                    ? VK_UP
                    : k == K::Down                  ? VK_DOWN
                    : k == K::Left                  ? VK_LEFT
                    : k == K::Right                 ? VK_RIGHT
                    : k == K::Home                  ? VK_HOME
                                                    : VK_END;
    key(vk, k == K::ShiftTab);
}

inline std::wstring windowText(HWND window) {
    const int n = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

inline std::wstring className(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

inline HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// A rectangle of what a device context shows (the screen's, or a window's),
// row by row from the top, each pixel as 0x00RRGGBB.
inline std::vector<std::uint32_t> copyPixels(HDC source, int left, int top, int width, int height) {
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(p, p + width * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

}  // namespace antropo::driver
