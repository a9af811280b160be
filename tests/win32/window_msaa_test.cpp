// What a screen reader finds in the window and hears from it: the answer on
// every option and current row after each step, and a click said once.

#include "window_test.h"

namespace antropo::window_test {

std::wstring accessibleText(HWND control, long child, bool name) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))) || !accessible)
        return L"(no accessible object)";
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    const HRESULT hr = name ? accessible->get_accName(which, &text) : accessible->get_accDescription(which, &text);
    std::wstring result = SUCCEEDED(hr) && text ? std::wstring(text) : std::wstring();
    if (text) SysFreeString(text);
    accessible->Release();
    return result;
}

// The shared walk with real key presses and clicks through the system's
// input queue (a tap is a click here). After each step the window keeps
// the shared rule, every option and every column's current row carrying
// the live answer as a screen reader reads it, shows what the walk expects
// and has the focus where it says: the walk holds the moments at which a
// window that wrote the answer only onto the control with the focus spoke
// an old one, coming back to an option or a column after a change elsewhere.
void checkAnswerEverywhere(Checks& t) {
    t.group("the shared walk, the answer on every option and current row");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    auto shows = [&](const expected::Shows& want, const std::string& step) {
        t.equal(expected::problemAgainst(screenOf(w, true), want), std::string(), step);
        t.check(GetFocus() == controlAt(w.handle(), want.focus), step + ": the focus is where the walk says");
    };
    shows(expected::kStartUp, "start-up");
    for (const expected::Step& s : expected::kWalk) {
        if (std::getenv("ANTROPO_TRACE")) std::printf("step %s\n", std::string(s.name).c_str()), std::fflush(stdout);
        w.step(s.action);
        shows(s.expected(kLists), std::string(s.name));
    }
    // The names a reader tells the controls apart by.
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex)
            t.equal(accessibleText(w.option(frame, sex), CHILDID_SELF, true),
                    widen(expected::kOptionNames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(sex)]),
                    "option " + std::to_string(frame) + "," + std::to_string(sex) + "'s name");
    for (int column = 0; column < 3; ++column)
        t.equal(accessibleText(w.list(column), CHILDID_SELF, true),
                widen(expected::kColumnCaptions[static_cast<std::size_t>(column)]), "column's name");
    t.equal(accessibleText(w.text(), CHILDID_SELF, true), widen(expected::kTextName), "the text box's name");
    // A reader names a list by the caption just before it.
    for (int column = 0; column < 3; ++column) {
        HWND before = GetWindow(w.list(column), GW_HWNDPREV);
        t.check(before == w.control(layout::Array::Label1, column + 1),
                "the caption precedes list " + std::to_string(column));
        t.equal(windowText(before), widen(expected::kColumnCaptions[static_cast<std::size_t>(column)]),
                "caption before list " + std::to_string(column));
    }
}

// A screen reader as Windows tells it: the events it is sent and what it
// reads when it hears one. It hears them as a reader's in-process helper
// does, inside the call that raised each (an in-context hook), so what it
// reads at a focus event is what the window held at that moment, not what
// it held once the click was over. It speaks when told of the focus, and
// again when the control it is on changes its description, state,
// selection, name or value.
class Reader {
public:
    Reader() {
        current_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, GetModuleHandleW(nullptr), heard,
                                GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() {
        if (hook_) UnhookWinEvent(hook_);
        current_ = nullptr;
    }
    bool listening() const { return hook_ != nullptr; }

    struct Said {
        HWND control;
        std::wstring answer;  // the description of the option, or of the list's current row
        int row;              // the list's current row, or whether the option is on (1) or off (0)
    };
    std::vector<Said> take() { return std::exchange(said_, {}); }

private:
    static void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND control, LONG object, LONG, DWORD, DWORD) {
        if (!current_ || object != OBJID_CLIENT) return;
        Reader& r = *current_;
        if (event == EVENT_OBJECT_FOCUS) r.on_ = control;
        else if (control != r.on_) return;
        switch (event) {
            case EVENT_OBJECT_FOCUS: case EVENT_OBJECT_DESCRIPTIONCHANGE: case EVENT_OBJECT_STATECHANGE:
            case EVENT_OBJECT_SELECTION: case EVENT_OBJECT_NAMECHANGE: case EVENT_OBJECT_VALUECHANGE:
                break;
            default:
                return;
        }
        if (className(control) == L"ListBox") {
            const int row = static_cast<int>(SendMessageW(control, LB_GETCARETINDEX, 0, 0));
            r.said_.push_back({control, accessibleText(control, row + 1, false), row});
        } else {
            r.said_.push_back({control, accessibleText(control, CHILDID_SELF, false),
                               Button_GetCheck(control) == BST_CHECKED ? 1 : 0});
        }
    }

    static inline Reader* current_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    HWND on_ = nullptr;
    std::vector<Said> said_;
};

// A click of the shared walk that moves the focus to an option or a column,
// or changes the choice there, is said once, on the clicked control, with
// the new answer: not first the control with the answer from before the
// click, then the change. A click that does neither is said at most once.
// The walk's keys are pressed between, unheard here.
void checkClickSpokenOnce(Checks& t) {
    t.group("a click of the walk, said once");
    const TestColours colours;
    const Window w(colours);
    Reader reader;
    if (!t.check(w.handle() != nullptr && reader.listening(), "the window opens, the reader listens")) return;
    expected::Shows before = expected::kStartUp;
    for (const expected::Step& s : expected::kWalk) {
        const expected::Shows& after = s.expected(kLists);
        reader.take();
        w.step(s.action);
        const std::vector<Reader::Said> said = reader.take();
        const expected::Shows was = std::exchange(before, after);
        if (s.action.what == expected::Action::Do::Press) continue;
        const std::string what(s.name);
        HWND clicked = controlAt(w.handle(), after.focus);
        const bool moved = controlAt(w.handle(), was.focus) != clicked;
        const bool changed = was.row != after.row || was.weight != after.weight || was.height != after.height;
        const int times = static_cast<int>(said.size());
        if (!t.check(moved || changed ? times == 1 : times <= 1, what + ": said " + std::to_string(times) + " times")) {
            for (const Reader::Said& x : said)
                t.equal(x.answer, std::wstring(), what + ": said on a " + (x.control == clicked ? "clicked" : "other") +
                                                      " control, row or on " + std::to_string(x.row));
            continue;
        }
        if (said.empty()) continue;
        t.check(said[0].control == clicked, what + ": said on the clicked control");
        t.equal(said[0].row, s.action.onRow() ? s.action.row : 1, what + ": with the row chosen or the option on");
        t.equal(said[0].answer,
                answerFor(after.row, static_cast<int>(after.weight), static_cast<int>(after.height)),
                what + ": with the new answer");
    }
}

}  // namespace antropo::window_test
