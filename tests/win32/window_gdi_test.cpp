// What the window holds in GDI objects, device contexts and windows, and
// whether a stretch of use left any behind.

#include "window_test.h"

namespace antropo::window_test {

// What the window holds once everything it was asked to do is done and it
// has painted itself whole, every part of it, at that moment: so the same
// steps give the same count in every run, however the machine's load spread
// the paints between them, and an object leaked by any paint shows at once.
GuiObjects settledObjects(const Window& w) {
    w.pump();
    RedrawWindow(w.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    w.pump();
    return countGuiObjects();
}

// What the window holds when nothing is under way, against what it held
// before a stretch of use: nothing made meanwhile may stay.
void checkNothingLeftBehind(Checks& t, const Window& w, const GuiObjects& before, const std::string& after) {
    const GuiObjects now = settledObjects(w);
    std::printf("%s: %s (before: %ld GDI objects)\n", after.c_str(), show(now).c_str(), before.gdi);
    t.equal(now.gdi, before.gdi, "GDI objects held after " + after);
    if (now.dcs >= 0) t.equal(now.dcs, before.dcs, "device contexts held after " + after);
    if (now.user >= 0) t.equal(now.user, before.user, "USER objects held after " + after);
    t.equal(now.windows, before.windows, "windows after " + after);
}

}  // namespace antropo::window_test
