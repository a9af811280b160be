// Seeded random clicks and keys, each followed by the consistency check.

#include "window_test.h"

namespace antropo::window_test {

// Seeded random clicks and keys; after each the window is consistent and
// the focus on a control that takes it. A failure names the seed and step.
void randomActions(Checks& t, unsigned seed, int steps) {
    t.group("random actions");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    // The seed fixes the whole run: every choice below draws from this one generator in turn, so
    // adding, dropping or reordering a pick, or a key in the table, changes what a known seed
    // replays.
    std::mt19937 random(seed);
    // Gives 0 to n - 1; n must be at least 1, so the client areas picked from below may not be
    // empty.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const WORD keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_SPACE, VK_LEFT, VK_RIGHT, VK_TAB};
    // Read once for the whole run, so the controls must keep their handles while the window lives.
    const HWND stops[] = {w.text(),    w.list(0),      w.list(1),      w.list(2),
                          w.option(0, 0), w.option(0, 1), w.option(1, 0), w.option(1, 1)};
    for (int step = 0; step < steps; ++step) {
        std::string action;
        // 2 and 3 both land in the default, so keys get two steps in five and each kind of click
        // one.
        switch (pick(5)) {
            case 4: {  // anywhere in the window: captions, frames, gaps, the text
                RECT client{};
                GetClientRect(w.handle(), &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(w.handle(), at);
                action = "click window at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 0: {
                HWND list = w.list(pick(3));
                RECT client{};
                GetClientRect(list, &client);
                const POINT at{pick(client.right), pick(client.bottom)};
                click(list, at, pick(4) == 0);
                action = "click list at " + std::to_string(at.x) + "," + std::to_string(at.y);
                break;
            }
            case 1: {
                const int frame = pick(2), sex = pick(2);
                w.clickOption(frame, sex);
                action = "option " + std::to_string(frame) + "," + std::to_string(sex);
                break;
            }
            default: {
                const WORD vk = keys[pick(static_cast<int>(std::size(keys)))];
                // Drawn separately: 16 keys in 25 come plain, one in 25 with both.
                const bool shift = pick(5) == 0, control = pick(5) == 0;
                key(vk, shift, control);
                action = "key " + std::to_string(vk);
                break;
            }
        }
        w.pump();
        std::string wrong = problem(w);
        // Looked at only when problem() found nothing, so its message is kept. With no focus at
        // all GetFocus() gives null, which matches no stop and fails too.
        if (wrong.empty() && std::find(std::begin(stops), std::end(stops), GetFocus()) == std::end(stops))
            wrong = "the focus is on no control that takes it";
        // The first failure ends the run, as later steps would start from a window already wrong.
        if (!t.check(wrong.empty(), "seed " + std::to_string(seed) + " step " + std::to_string(step) + " (" +
                                        action + "): " + wrong))
            return;
    }
}

}  // namespace antropo::window_test
