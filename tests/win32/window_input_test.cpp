// The keyboard and the mouse: the dialog manager's keys, the read-only
// text, and clicks and keys in the linked columns and the switches.

#include "window_test.h"

namespace antropo::window_test {

// Alt+F4, as the user closes a window from the keyboard.
void altF4() {
    INPUT inputs[4]{};
    const WORD keys[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

// What the keyboard does in the window, all of it the dialog manager's but
// for the text box's own two keys: the Tab order both ways, Escape and
// Enter doing nothing anywhere, the arrows turning a frame's options and
// never leaving the frame, the text box keeping its caret when Tab comes
// back to it, the focus kept while another window is active, and Alt+F4
// closing the window.
void checkKeyboard(Checks& t) {
    t.group("keyboard");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    t.check(GetFocus() == w.text(), "the text box has the focus at start");
    const HWND forwards[] = {w.option(0, 0), w.option(1, 0), w.list(0), w.list(1), w.list(2), w.text()};
    for (HWND next : forwards) {
        w.press(VK_TAB);
        t.check(GetFocus() == next, "Tab to control " + std::to_string(GetDlgCtrlID(next)));
    }
    for (int i = 4; i >= -1; --i) {
        HWND next = i >= 0 ? forwards[i] : w.text();
        w.press(VK_TAB, true);
        t.check(GetFocus() == next, "Shift+Tab to control " + std::to_string(GetDlgCtrlID(next)));
    }
    // Escape and Enter on every stop: the window stays, the focus too.
    t.check(w.tabTo(w.text()), "back to the text box");
    for (int stop = 0; stop < 6; ++stop) {
        const HWND focus = GetFocus();
        for (WORD vk : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
            w.press(vk);
            const std::string what = std::string(vk == VK_ESCAPE ? "Escape" : "Enter") + " on stop " +
                                     std::to_string(stop);
            if (!t.check(IsWindow(w.handle()) && IsWindowVisible(w.handle()), what + " leaves the window open")) return;
            t.check(GetFocus() == focus, what + " leaves the focus where it was");
        }
        w.press(VK_TAB);
    }
    // The arrows in each frame: the other option, on, its table in the column, and never out of the frame.
    for (int frame = 0; frame < 2; ++frame) {
        HWND girl = w.option(frame, 0), boy = w.option(frame, 1);
        t.check(w.tabTo(Button_GetCheck(girl) == BST_CHECKED ? girl : boy), "Tab reaches frame " + std::to_string(frame));
        for (WORD vk : {WORD(VK_DOWN), WORD(VK_UP), WORD(VK_RIGHT), WORD(VK_LEFT), WORD(VK_RIGHT), WORD(VK_DOWN)}) {
            const HWND before = GetFocus();
            w.press(vk);
            const HWND focus = GetFocus();
            const std::string what = "frame " + std::to_string(frame) + ", key " + std::to_string(vk);
            if (!t.check(focus == girl || focus == boy, what + ": the focus stays in the frame")) break;
            t.check(focus != before && Button_GetCheck(focus) == BST_CHECKED, what + ": the other option, on");
            const std::size_t sex = focus == girl ? 0 : 1;
            const expected::Column column = expected::columnOf(static_cast<expected::Frame>(frame));
            t.check(rowsOf(listOf(w.handle(), column)) ==
                        expectedRows(column == expected::Column::Weight ? expected::kWeights[sex] : expected::kHeights[sex]),
                    what + ": the column shows its table");
        }
    }
    // The text box scrolled with the caret inside, left and come back to by Tab.
    t.check(w.tabTo(w.text()), "Tab reaches the text box");
    w.press(VK_NEXT);
    w.press(VK_DOWN);
    DWORD from = 0, to = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const LRESULT line = SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0);
    t.check(line > 0 && from == to && from > 0, "the text scrolled, the caret inside, nothing selected");
    w.press(VK_TAB);
    t.check(w.tabTo(w.text()), "Tab comes round to the text box");
    DWORD afterFrom = 0, afterTo = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&afterFrom), reinterpret_cast<LPARAM>(&afterTo));
    t.equal(static_cast<unsigned long>(afterTo - afterFrom), 0ul, "Tab into the text selects nothing");
    t.equal(static_cast<unsigned long>(afterFrom), static_cast<unsigned long>(from), "the caret stays where it was");
    t.equal(static_cast<long>(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0)), static_cast<long>(line),
            "the first visible line stays");
    // Another window in front and back again: the focus where the user left it.
    t.check(w.tabTo(w.list(1)), "Tab reaches the weight column");
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    w.pump();
    t.check(GetForegroundWindow() == other && GetFocus() != w.list(1), "another window is in front");
    SetForegroundWindow(w.handle());
    w.pump();
    t.check(GetFocus() == w.list(1), "back in the window, the focus is on the weight column again");
    DestroyWindow(other);
    w.pump();
    altF4();
    w.pump();
    t.check(!IsWindow(w.handle()), "Alt+F4 closes the window");
}

// The text box takes no typing; the keys that read and select still work.
void checkTextIsReadOnly(Checks& t) {
    t.group("read-only text");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    const std::wstring before = windowText(w.text());
    for (WORD vk : {WORD('A'), WORD(VK_DELETE), WORD(VK_BACK), WORD(VK_RETURN)}) w.press(vk);
    t.check(windowText(w.text()) == before, "typing changes nothing");
    w.press(VK_NEXT);
    w.press(VK_NEXT);
    t.check(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Page Down scrolls");
    key(VK_HOME, false, true);
    key(VK_END, true, true);
    w.pump();
    DWORD from = 0, to = 0;
    SendMessageW(w.text(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    t.check(to > from, "Shift+Ctrl+End selects");
}

// Clicks on rows and keys in a column move all three; the options switch
// their column alone and keep the row.
void checkClicksAndKeys(Checks& t) {
    t.group("linked columns");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    for (int column = 0; column < 3; ++column)
        for (int row : {1, 4}) {
            w.clickRow(column, row);
            bool linked = true;
            for (int c = 0; c < 3; ++c) linked &= selectedRow(w.list(c)) == row;
            t.check(linked, "click row " + std::to_string(row) + " of column " + std::to_string(column));
        }
    w.clickRow(2, 5);
    t.check(selectedRow(w.list(0)) == 5 && selectedRow(w.list(1)) == 5,
            "last height row selects age 7 (rows " + std::to_string(selectedRow(w.list(0))) + ", " +
                std::to_string(selectedRow(w.list(1))) + ", " + std::to_string(selectedRow(w.list(2))) + ")");
    w.press(VK_UP);
    t.check(selectedRow(w.list(0)) == 4 && selectedRow(w.list(2)) == 4, "Up moves all three");
    w.press(VK_HOME);
    t.equal(selectedRow(w.list(1)), 0, "Home");
    w.press(VK_END);
    t.equal(selectedRow(w.list(0)), 5, "End");
    w.clickRow(0, 5, true);
    t.equal(problem(w), std::string(), "Ctrl+click on the selected row");
    key(VK_SPACE, false, true);
    w.pump();
    t.equal(problem(w), std::string(), "Ctrl+Space");

    t.group("sex switches");
    w.clickRow(0, 3);
    w.clickOption(0, 1);
    t.check(rowsOf(w.list(1)) == expectedRows(expected::kWeights[1]), "boys' weights");
    t.equal(selectedRow(w.list(1)), 3, "row kept");
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[0]), "heights untouched");
    t.check(Button_GetCheck(w.option(1, 0)) == BST_CHECKED, "height frame left alone");
    w.clickOption(1, 1);
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[1]) &&
                rowsOf(w.list(1)) == expectedRows(expected::kWeights[1]),
            "boys' heights");
    w.clickOption(1, 1);
    t.check(rowsOf(w.list(2)) == expectedRows(expected::kHeights[1]) && selectedRow(w.list(2)) == 3,
            "the option already on");
    t.check(w.tabTo(w.option(0, 1)), "Tab reaches the weight frame's option that is on");
    w.press(VK_LEFT);
    t.check(Button_GetCheck(w.option(0, 0)) == BST_CHECKED && rowsOf(w.list(1)) == expectedRows(expected::kWeights[0]),
            "Left in the weight frame: girls");
    t.equal(selectedRow(w.list(1)), 3, "row kept after the arrow");
    t.equal(problem(w), std::string(), "consistent");
}

}  // namespace antropo::window_test
