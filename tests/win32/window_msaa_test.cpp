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

// The twelve moments of a screen reader user's walk at which a window that
// wrote the answer only onto the control with the focus spoke an old one:
// coming back to an option or a column after a change made elsewhere. After
// each step every option and every column's current row must carry the live
// answer, written out here as the row and the two frames' sexes.
void checkAnswerEverywhere(Checks& t) {
    t.group("the answer on every option and current row");
    const TestColours colours;
    const Window w(colours);
    if (!t.check(w.handle() != nullptr, "the window opens")) return;
    enum Do { Click, Key, ShiftKey, ClickOption, TabTo, ShiftTabTo };
    struct Step {
        const char* what;
        Do action;
        int a, b;  // the column and row, the key, or the frame and sex; TabTo: focus stop (see stops)
        int row, weightSex, heightSex;  // the live state afterwards
    };
    // Focus stops for TabTo: 0 text, 1-2 the frames' checked options (frame), 3-5 the columns.
    auto stop = [&](int n) -> HWND {
        if (n == 0) return w.text();
        if (n <= 2) {
            const int frame = n - 1;
            return Button_GetCheck(w.option(frame, 0)) == BST_CHECKED ? w.option(frame, 0) : w.option(frame, 1);
        }
        return w.list(n - 3);
    };
    const Step steps[] = {
        {"click age 5", Click, 0, 3, 3, 0, 0},
        {"age 6 with Down", Key, VK_DOWN, 0, 4, 0, 0},
        {"1: Shift+Tab to the height option", ShiftTabTo, 2, 0, 4, 0, 0},
        {"2: Shift+Tab to the weight option", ShiftTabTo, 1, 0, 4, 0, 0},
        {"weight set to boy with Right", Key, VK_RIGHT, 0, 4, 1, 0},
        {"3: Tab to the height option", TabTo, 2, 0, 4, 1, 0},
        {"4: Tab to the height list", TabTo, 5, 0, 4, 1, 0},
        {"age 7 with Down", Key, VK_DOWN, 0, 5, 1, 0},
        {"5: Tab to the weight option", TabTo, 1, 0, 5, 1, 0},
        {"height boy clicked", ClickOption, 1, 1, 5, 1, 1},
        {"6: click on the height boy, already on", ClickOption, 1, 1, 5, 1, 1},
        {"weight girl clicked", ClickOption, 0, 0, 5, 0, 1},
        {"7: click on the weight girl, already on", ClickOption, 0, 0, 5, 0, 1},
        {"age 5 clicked", Click, 0, 3, 3, 0, 1},
        {"8: click on age 5, already selected", Click, 0, 3, 3, 0, 1},
        {"9: Tab to the weight option", TabTo, 1, 0, 3, 0, 1},
        {"10: Tab to the height option, boy", TabTo, 2, 0, 3, 0, 1},
        {"Tab to the age column", TabTo, 3, 0, 3, 0, 1},
        {"age 4 with Up", Key, VK_UP, 0, 2, 0, 1},
        {"11: Tab to the weight list", TabTo, 4, 0, 2, 0, 1},
        {"12: back to the weight option", ShiftTabTo, 1, 0, 2, 0, 1},
    };
    for (const Step& s : steps) {
        if (std::getenv("ANTROPO_TRACE")) std::printf("step %s\n", s.what), std::fflush(stdout);
        switch (s.action) {
            case Click: w.clickRow(s.a, s.b); break;
            case Key: w.press(static_cast<WORD>(s.a)); break;
            case ShiftKey: w.press(static_cast<WORD>(s.a), true); break;
            case ClickOption: w.clickOption(s.a, s.b); break;
            case TabTo: t.check(w.tabTo(stop(s.a)), std::string(s.what) + ": the focus arrives"); break;
            case ShiftTabTo: t.check(w.tabTo(stop(s.a), true), std::string(s.what) + ": the focus arrives"); break;
        }
        const std::wstring want = answerFor(s.row, s.weightSex, s.heightSex);
        for (int frame = 0; frame < 2; ++frame)
            for (int sex = 0; sex < 2; ++sex)
                t.equal(accessibleText(w.option(frame, sex), CHILDID_SELF, false), want,
                        std::string(s.what) + ": option " + std::to_string(frame) + "," + std::to_string(sex));
        for (int column = 0; column < 3; ++column) {
            const int row = selectedRow(w.list(column));
            t.equal(row, s.row, std::string(s.what) + ": column " + std::to_string(column) + "'s row");
            t.equal(accessibleText(w.list(column), row + 1, false), want,
                    std::string(s.what) + ": column " + std::to_string(column) + "'s current row");
        }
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

// A click that moves the focus to an option or a column and changes the
// choice there is said once, with the new answer: not first the control with
// the answer from before the click, then the change.
void checkClickSpokenOnce(Checks& t) {
    t.group("a click that moves the focus, said once");
    const TestColours colours;
    const Window w(colours);
    Reader reader;
    if (!t.check(w.handle() != nullptr && reader.listening(), "the window opens, the reader listens")) return;
    enum Target { Row, Option };
    struct Step {
        const char* what;
        Target target;
        int a, b;                       // the column and row, or the frame and sex
        int row, weightSex, heightSex;  // the answer afterwards
    };
    const Step steps[] = {
        {"from the text box to the weight's boy", Option, 0, 1, 0, 1, 0},
        {"from an option to age 5", Row, 0, 3, 3, 1, 0},
        {"from the age column to the weight column's third row", Row, 1, 2, 2, 1, 0},
        {"from a column to the height's boy", Option, 1, 1, 2, 1, 1},
        {"from the height's boy to the weight's girl", Option, 0, 0, 2, 0, 1},
        {"from an option to the height column's fifth row", Row, 2, 4, 4, 0, 1},
        {"to the weight's girl, already on", Option, 0, 0, 4, 0, 1},
        {"to age 6, already selected", Row, 0, 4, 4, 0, 1},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        reader.take();
        HWND clicked = s.target == Row ? w.list(s.a) : w.option(s.a, s.b);
        if (s.target == Row) w.clickRow(s.a, s.b);
        else w.clickOption(s.a, s.b);
        const std::vector<Reader::Said> said = reader.take();
        if (!t.equal(static_cast<int>(said.size()), 1, what + ": things said")) {
            for (const Reader::Said& x : said)
                t.equal(x.answer, std::wstring(), what + ": said on a " + (x.control == clicked ? "clicked" : "other") +
                                                      " control, row or on " + std::to_string(x.row));
            continue;
        }
        t.check(said[0].control == clicked, what + ": said on the clicked control");
        t.equal(said[0].row, s.target == Row ? s.b : 1, what + ": with the row chosen or the option on");
        t.equal(said[0].answer, answerFor(s.row, s.weightSex, s.heightSex), what + ": with the new answer");
    }
}

}  // namespace antropo::window_test
