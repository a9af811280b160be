#pragma once

// The shared walk (tests/shared/walk.h) on the Windows window, for every
// Windows suite, in the test's own process or from another: its words
// turned into the window's controls, and its steps into real input through
// the system's queue. Written once, so that every suite drives the same
// controls the same way.

#include <windows.h>

#include "driver.h"
#include "look_checks.h"
#include "walk.h"

namespace antropo::driver {

inline HWND listOf(HWND window, expected::Column column) {
    return controlOf(window, layout::Array::List1, static_cast<int>(column));
}
// Option1 holds the weight's two options, Option2 the height's.
inline HWND optionOf(HWND window, expected::Frame frame, expected::Sex sex) {
    return controlOf(window, frame == expected::Frame::Weight ? layout::Array::Option1 : layout::Array::Option2,
                     static_cast<int>(sex));
}
inline HWND textOf(HWND window) { return controlOf(window, layout::Array::Text1, 0); }

// The control that has the focus where the walk says it is.
inline HWND controlAt(HWND window, const expected::Focus& focus) {
    switch (focus.on) {
        case expected::Focus::On::Text: return textOf(window);
        case expected::Focus::On::Option: return optionOf(window, focus.frame, focus.sex);
        case expected::Focus::On::List: return listOf(window, focus.column);
    }
    return nullptr;
}

// A click on a row scrolled two below the top, or as near as the list
// scrolls, as the user brings a row into sight before clicking it: a row
// half in sight at the bottom would scroll up under a pointer that stays
// put. `settle` lets the window catch up with the scroll.
template <typename Settle>
void clickRow(HWND list, int row, Settle settle, bool controlKey = false) {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row > 2 ? row - 2 : 0), 0);
    settle();
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    click(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, controlKey);
}

// A click on an option's round indicator.
inline void clickOption(HWND option) {
    RECT r{};
    GetClientRect(option, &r);
    click(option, {r.bottom / 2, r.bottom / 2});
}

// A step of the walk: a key, a click on a row or on an option (a tap is a
// click here), then `settle`.
template <typename Settle>
void doStep(HWND window, const expected::Action& a, Settle settle) {
    if (a.onRow()) clickRow(listOf(window, a.column), a.row, settle);
    else if (a.onOption()) clickOption(optionOf(window, a.frame, a.sex));
    else pressKey(a.key);
    settle();
}

}  // namespace antropo::driver
