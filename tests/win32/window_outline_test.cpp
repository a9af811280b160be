// The focus outline: where it is, whole after scrolling, on one control
// only, against what it touches, and seen as the focus arrives.

#include "window_test.h"

namespace antropo::window_test {

// The outline round the focused control after it scrolled: the two-pixel
// ring of its rectangle all in the outline's colour, and no line of that
// colour across its inside, where a scroll would have carried an edge.
void checkOutlineAfter(Checks& t, const Window& w, HWND control, const std::string& what) {
    const ScreenPixels shot(control);
    const COLORREF cue = RGB(0, 0, 0);  // black on the system's white window colour
    int ringWrong = 0, ring = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const bool onRing = x < 2 || y < 2 || x >= shot.width() - 2 || y >= shot.height() - 2;
            if (!onRing) continue;
            ++ring;
            ringWrong += shot.at(x, y) != cue;
        }
    t.check(ringWrong == 0, what + ": the outline is whole (" + std::to_string(ringWrong) + " of " +
                                std::to_string(ring) + " pixels of its ring are not the outline's colour)");
    // Inside the ring: a row or a column that is nearly all outline colour is an edge left behind.
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    RECT window{};
    GetWindowRect(control, &window);
    const int left = origin.x - window.left, top = origin.y - window.top;
    int stray = 0;
    for (int y = top; y < top + client.bottom; ++y) {
        int dark = 0;
        for (int x = left; x < left + client.right; ++x) dark += shot.at(x, y) == cue;
        stray += dark * 10 >= client.right * 9;
    }
    for (int x = left; x < left + client.right; ++x) {
        int dark = 0;
        for (int y = top; y < top + client.bottom; ++y) dark += shot.at(x, y) == cue;
        stray += dark * 10 >= client.bottom * 9;
    }
    t.equal(stray, 0, what + ": lines of the outline's colour inside the content");
    (void)w;
}

void checkOutlineSurvivesScrolling(Checks& t) {
    t.group("the outline after scrolling");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    for (int column = 0; column < 3; ++column) {
        if (!t.check(w.tabTo(w.list(column)), "Tab reaches column " + std::to_string(column))) continue;
        w.press(VK_END);
        Sleep(50);
        t.check(SendMessageW(w.list(column), LB_GETTOPINDEX, 0, 0) > 0, "End scrolls column " + std::to_string(column));
        checkOutlineAfter(t, w, w.list(column), "column " + std::to_string(column) + " after End");
        w.press(VK_HOME);
        Sleep(50);
        checkOutlineAfter(t, w, w.list(column), "column " + std::to_string(column) + " after Home");
    }
    if (t.check(w.tabTo(w.text()), "Tab reaches the text box")) {
        Sleep(50);
        checkOutlineAfter(t, w, w.text(), "the text box as Tab reaches it");
        for (int i = 0; i < 12; ++i) w.press(VK_DOWN);
        Sleep(50);
        t.check(SendMessageW(w.text(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0, "Down scrolls the text box");
        checkOutlineAfter(t, w, w.text(), "the text box after Down x 12");
        w.press(VK_TAB);
        Sleep(50);
        const ScreenPixels left(w.text());
        int dark = 0;
        for (int x = 0; x < left.width(); ++x) dark += left.at(x, 0) == RGB(0, 0, 0) && left.at(x, 1) == RGB(0, 0, 0);
        t.check(dark < left.width() / 2, "the text box's outline goes with the focus (" + std::to_string(dark) +
                                             " of its top edge's pixels still dark)");
    }
}

// The outline against what it touches, at every pixel of its four edges
// (the corners left out): its outermost pixel against the one just outside
// it, its innermost against the one just inside, where that one is part of
// a surface (three pixels alike along the edge and three deep), not the ink
// of a row's words cut off by the column's edge (nor the lines of a scroll
// bar's arrows and thumb). An option's round indicator is left out under a
// scheme this test sets: the control draws it in the system's own colours,
// which the test's scheme does not reach.
struct OutlineContrast {
    double outside = 21, inside = 21;  // the least found
    std::string worstOutside, worstInside;
};

OutlineContrast outlineContrast(HWND control, int dpi, bool schemeSetByTest) {
    const Ring ring = outlineRing(control, dpi);
    RECT around = ring.rect;
    InflateRect(&around, 1, 1);
    const ScreenPixels shot(around);
    const int w = ring.rect.right - ring.rect.left, h = ring.rect.bottom - ring.rect.top, n = ring.width;
    OutlineContrast result;
    // A point of an edge, `depth` pixels in from the ring's outside (-1 just outside it).
    auto at = [&](int edge, int along, int depth) {
        switch (edge) {
            case 0: return shot.at(1 + along, 1 + depth);
            case 1: return shot.at(1 + along, h - depth);
            case 2: return shot.at(1 + depth, 1 + along);
            default: return shot.at(w - depth, 1 + along);
        }
    };
    auto note = [](double& least, std::string& where, double ratio, COLORREF cue, COLORREF by, int edge, int along) {
        if (ratio >= least) return;
        least = ratio;
        const char* edges[] = {"top", "bottom", "left", "right"};
        where = showColour(cue) + " by " + showColour(by) + " on the " + edges[edge] + " edge at " + std::to_string(along);
    };
    auto surface = [&](int edge, int along, int depth) {
        const COLORREF c = at(edge, along, depth);
        const int deeper = depth < 0 ? -1 : 1;
        return at(edge, along - 1, depth) == c && at(edge, along + 1, depth) == c &&
               at(edge, along, depth + deeper) == c && at(edge, along, depth + 2 * deeper) == c;
    };
    const int indicator = className(control) == L"Button" ? MulDiv(240, dpi, 1440) : 0;
    for (int edge = 0; edge < 4; ++edge) {
        const int length = edge < 2 ? w : h;
        for (int along = n + 1; along < length - n - 1; ++along) {
            if (surface(edge, along, -1))
                note(result.outside, result.worstOutside, contrastOf(at(edge, along, 0), at(edge, along, -1)),
                     at(edge, along, 0), at(edge, along, -1), edge, along);
            const bool round = edge == 2 || (edge < 2 && along < indicator);
            if (!(schemeSetByTest && indicator && round) && surface(edge, along, n))
                note(result.inside, result.worstInside, contrastOf(at(edge, along, n - 1), at(edge, along, n)),
                     at(edge, along, n - 1), at(edge, along, n), edge, along);
        }
    }
    return result;
}

// The focus outline of every Tab stop against both of its sides, 3:1 or
// more, and an option's label 4.5:1 on its fill while it has the focus. A
// column is outlined with its first row selected, whose highlight touches
// the outline's inner side.
void checkOutlineContrast(Checks& t, const Window& w, const std::string& scheme, int dpi, bool schemeSetByTest) {
    t.check(w.tabTo(w.text()), scheme + ": Tab reaches the text box");
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    for (int stop = 0; stop < 6; ++stop) {
        HWND focus = GetFocus();
        const bool list = className(focus) == L"ListBox";
        if (list) w.press(VK_HOME);
        Sleep(50);
        const std::string what = scheme + ": the outline of control " + std::to_string(GetDlgCtrlID(focus));
        const OutlineContrast c = outlineContrast(focus, dpi, schemeSetByTest);
        t.check(c.outside >= 3.0, what + " against its outside: " + std::to_string(c.outside) + ", " + c.worstOutside);
        t.check(c.inside >= 3.0, what + " against its inside: " + std::to_string(c.inside) + ", " + c.worstInside);
        if (className(focus) == L"Button") {
            RECT r{};
            GetClientRect(focus, &r);
            const int ring = outlineRing(focus, dpi).width;
            const testing::CaptionLook look =
                Screenshot(w.handle()).measure(focus, RECT{px(240), ring, r.right - ring, r.bottom - ring});
            t.check(look.contrast >= 4.5, scheme + ": the focused option " + std::to_string(GetDlgCtrlID(focus)) +
                                              "'s label " + testing::show(look.text) + " on " +
                                              testing::show(look.fill) + ": " + std::to_string(look.contrast));
        }
        w.press(VK_TAB);
    }
}

// How many pixels in from an edge, at a point of it, a control differs from
// another look of it: the width of an outline drawn there.
int widthAt(const ScreenPixels& now, const ScreenPixels& before, int x, int y, int dx, int dy) {
    int n = 0;
    while (x >= 0 && y >= 0 && x < now.width() && y < now.height() && now.at(x, y) != before.at(x, y))
        ++n, x += dx, y += dy;
    return n;
}

// Which of the controls that take the focus show an outline: three in five
// pixels of the ring where it is drawn changed by 3:1 from how the control
// looks without the focus.
class OutlineWatch {
public:
    OutlineWatch(const Window& w, int dpi) : dpi_(dpi) {
        for (HWND stop : {w.text(), w.option(0, 0), w.option(0, 1), w.option(1, 0), w.option(1, 1), w.list(0),
                          w.list(1), w.list(2)})
            unfocused_.emplace_back(stop, ScreenPixels(stop));
    }
    // Taken again while `control` has no focus: the text box at the start, say.
    void retake(HWND control) {
        for (auto& [stop, look] : unfocused_)
            if (stop == control) look = ScreenPixels(stop);
    }
    std::vector<HWND> outlined() const {
        std::vector<HWND> found;
        for (const auto& [stop, before] : unfocused_) {
            const ScreenPixels now(stop);
            const int n = outlineRing(stop, dpi_).width;
            int ring = 0, changed = 0;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x) {
                    if (x >= n && y >= n && x < now.width() - n && y < now.height() - n) continue;
                    ++ring;
                    changed += contrastOf(now.at(x, y), before.at(x, y)) >= 3.0;
                }
            if (changed * 5 >= ring * 3) found.push_back(stop);
        }
        return found;
    }

private:
    int dpi_;
    std::vector<std::pair<HWND, ScreenPixels>> unfocused_;
};

// The outline on exactly one control, the one with the focus, after every
// step of the shared walk, each way it moves the focus (Tab round and back,
// the arrows in a frame, clicks from and onto every kind of control): the
// control the user leaves loses its outline.
void checkOneOutline(Checks& t) {
    t.group("the outline on one control, along the walk");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    Sleep(50);
    OutlineWatch watch(w, systemDpi());
    bool textSeenUnfocused = false;
    for (const expected::Step& s : expected::kWalk) {
        w.step(s.action);
        Sleep(50);
        // The text box has the focus at start-up: its look without it is
        // taken the first time the walk leaves it.
        if (!textSeenUnfocused && GetFocus() != w.text()) watch.retake(w.text()), textSeenUnfocused = true;
        const std::vector<HWND> outlined = watch.outlined();
        std::string which;
        for (HWND h : outlined) which += " " + std::to_string(GetDlgCtrlID(h));
        HWND focus = controlAt(w.handle(), s.expected(kLists).focus);
        t.check(outlined.size() == 1 && outlined[0] == focus && GetFocus() == focus,
                std::string(s.name) + ": outlined:" + which + ", the focus on " +
                    std::to_string(GetDlgCtrlID(GetFocus())) + ", the walk's on " + std::to_string(GetDlgCtrlID(focus)));
    }
    // Round past the ends, which the walk leaves out as a browser takes that
    // Tab out of its page, while the dialog manager goes round.
    const struct {
        const char* what;
        bool shift;
        HWND to;
    } round[] = {{"Tab round to the text box", false, w.text()}, {"Shift+Tab round to the height column", true, w.list(2)}};
    if (!t.check(w.tabTo(w.list(2)), "Tab reaches the height column")) return;
    for (const auto& r : round) {
        w.press(VK_TAB, r.shift);
        Sleep(50);
        const std::vector<HWND> outlined = watch.outlined();
        t.check(outlined.size() == 1 && outlined[0] == r.to && GetFocus() == r.to,
                std::string(r.what) + ": one outline, on it, and the focus");
    }
}

// The focus seen at a glance on every Tab stop: as it arrives, at least an
// outline two pixels wide round the control changes by 3:1.
void checkFocusCues(Checks& t, const Window& w, const std::string& scheme) {
    t.check(w.tabTo(w.text()), scheme + ": Tab reaches the text box");
    for (int stop = 1; stop <= 6; ++stop) {
        Sleep(50);
        const Screenshot before(w.handle());
        w.press(VK_TAB);
        Sleep(50);
        const Screenshot after(w.handle());
        HWND focus = GetFocus();
        RECT r{};
        GetClientRect(focus, &r);
        const int outline = 4 * (r.right + r.bottom);
        const int changed = after.changedFrom(before, focus, 3.0);
        t.check(changed >= outline * 6 / 10, scheme + ": Tab " + std::to_string(stop) + " to " +
                                                 std::to_string(GetDlgCtrlID(focus)) + ": " + std::to_string(changed) +
                                                 " pixels change by 3:1, an outline is " + std::to_string(outline));
    }
}

void checkFocusCues(Checks& t) {
    t.group("focus cues");
    const TestColours colours;
    const Window w(colours);
    if (t.check(w.handle() != nullptr, "the window opens")) checkFocusCues(t, w, "default colours");
}

// The outline against both of its sides in the design's colours, under
// high contrast black and white, and in a black scheme without it.
void checkOutlineContrast(Checks& t) {
    t.group("the outline against what it touches");
    TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    checkOutlineContrast(t, w, "default colours", systemDpi(), false);
    for (const Scheme& scheme : kSchemes) {
        colours.set(w.handle(), scheme.back, scheme.text, scheme.high);
        w.pump();
        checkOutlineContrast(t, w, scheme.name, systemDpi(), true);
    }
}

}  // namespace antropo::window_test
