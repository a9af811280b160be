#pragma once

// The one walk every suite drives: the user's steps, in the form's words,
// and what the form must show after each. Written once, here; the model's
// suite, the Qt window's, the screen reader's, the two Windows suites and
// the page's each turn a step into their own input (a call, a key through
// X or the system's queue, a click, a tap) and check the same expectations.
// The build writes it out as JSON for the Python suites (expected_values.json).
//
// One numbering for all of them: columns 0 age, 1 weight, 2 height; frames
// (switches) 0 weight, 1 height; sexes 0 girl, 1 boy; rows 0 to 5.

#include <array>
#include <optional>
#include <string_view>

namespace antropo::expected {

enum class Column { Age, Weight, Height };
enum class Frame { Weight, Height };
enum class Sex { Girl, Boy };

// The column whose values a frame's options choose.
constexpr Column columnOf(Frame frame) { return frame == Frame::Weight ? Column::Weight : Column::Height; }

// The keys of the walk. Tab goes from the text to each frame's option that
// is on, then to the columns, and Shift+Tab back; in a frame every arrow
// turns the other option on; in a column Up, Down, Home and End move the row.
// Left and Right in a column are each platform's own (SidewaysInAList).
enum class Key { Tab, ShiftTab, Up, Down, Left, Right, Home, End };

// What a front end's list does with Left and Right, as its platform's list
// does it: a Windows list box moves its row on them as on Up and Down (the
// control does it, and the dialog manager hands it the arrows); Qt's list
// and the page's list stay where they are. Each suite says which it drives,
// once; a step where the two differ says both.
enum class SidewaysInAList { Stays, Moves };

// Where the keyboard focus is.
struct Focus {
    enum class On { Text, Option, List } on;
    Column column = Column::Age;  // On::List
    Frame frame = Frame::Weight;  // On::Option
    Sex sex = Sex::Girl;          // On::Option
};
constexpr Focus onText() { return {Focus::On::Text}; }
constexpr Focus onList(Column c) { return {Focus::On::List, c}; }
constexpr Focus onOption(Frame f, Sex s) { return {Focus::On::Option, Column::Age, f, s}; }

// A key, or a click or a tap on a column's row or on an option. A suite that
// has no touch of its own clicks where the walk taps.
struct Action {
    enum class Do { Press, ClickRow, TapRow, ClickOption, TapOption } what;
    Key key = Key::Tab;
    Column column = Column::Age;
    int row = 0;
    Frame frame = Frame::Weight;
    Sex sex = Sex::Girl;
    constexpr bool onRow() const { return what == Do::ClickRow || what == Do::TapRow; }
    constexpr bool onOption() const { return what == Do::ClickOption || what == Do::TapOption; }
};
constexpr Action press(Key k) { return {Action::Do::Press, k}; }
constexpr Action clickRow(Column c, int row) { return {Action::Do::ClickRow, Key::Tab, c, row}; }
constexpr Action tapRow(Column c, int row) { return {Action::Do::TapRow, Key::Tab, c, row}; }
constexpr Action clickOption(Frame f, Sex s) { return {Action::Do::ClickOption, Key::Tab, Column::Age, 0, f, s}; }
constexpr Action tapOption(Frame f, Sex s) { return {Action::Do::TapOption, Key::Tab, Column::Age, 0, f, s}; }

// What the form shows: the row selected in all three columns, whose values
// the weight and the height column show (and so which option is on in each
// frame), and where the focus is. The answer follows from the first three
// (expected::answer).
struct Shows {
    int row;
    Sex weight, height;
    Focus focus;
};

struct Step {
    std::string_view name;
    Action action;
    Shows after;  // where the lists stay on Left and Right, and wherever the two agree
    std::optional<Shows> afterWhereListsMove = std::nullopt;
    constexpr const Shows& expected(SidewaysInAList lists) const {
        return lists == SidewaysInAList::Moves && afterWhereListsMove ? *afterWhereListsMove : after;
    }
};

// Right after start-up.
inline constexpr Shows kStartUp{0, Sex::Girl, Sex::Girl, onText()};

// The keyboard through every control and back (not round past the last
// column or the text: a browser takes that Tab out of the page), every
// arrow in each frame, Left and Right in each column (at its ends too), the
// options chosen again, rows clicked again, clicks from the text and onto
// an option already on from elsewhere, and the moments at which a window
// that wrote the answer only onto the control with the focus spoke an old
// one: coming back to an option or a column after a change made elsewhere
// ("back").
inline constexpr std::array<Step, 60> kWalk{{
    {"Tab to the weight frame", press(Key::Tab), {0, Sex::Girl, Sex::Girl, onOption(Frame::Weight, Sex::Girl)}},
    {"Right in the weight frame", press(Key::Right), {0, Sex::Boy, Sex::Girl, onOption(Frame::Weight, Sex::Boy)}},
    {"Up in the weight frame", press(Key::Up), {0, Sex::Girl, Sex::Girl, onOption(Frame::Weight, Sex::Girl)}},
    {"Down in the weight frame", press(Key::Down), {0, Sex::Boy, Sex::Girl, onOption(Frame::Weight, Sex::Boy)}},
    {"back: Tab to the height frame", press(Key::Tab), {0, Sex::Boy, Sex::Girl, onOption(Frame::Height, Sex::Girl)}},
    {"Tab to the age column", press(Key::Tab), {0, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"Down in the age column", press(Key::Down), {1, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"End in the age column", press(Key::End), {5, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"Down past the last row", press(Key::Down), {5, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"Right past the last row", press(Key::Right), {5, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"Left in the age column", press(Key::Left), {5, Sex::Boy, Sex::Girl, onList(Column::Age)},
     Shows{4, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"Right in the age column", press(Key::Right), {5, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"back: Shift+Tab to the height frame", press(Key::ShiftTab),
     {5, Sex::Boy, Sex::Girl, onOption(Frame::Height, Sex::Girl)}},
    {"back: Shift+Tab to the weight frame", press(Key::ShiftTab),
     {5, Sex::Boy, Sex::Girl, onOption(Frame::Weight, Sex::Boy)}},
    {"Tab to the height frame", press(Key::Tab), {5, Sex::Boy, Sex::Girl, onOption(Frame::Height, Sex::Girl)}},
    {"Right in the height frame", press(Key::Right), {5, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"Up in the height frame", press(Key::Up), {5, Sex::Boy, Sex::Girl, onOption(Frame::Height, Sex::Girl)}},
    {"Tab to the age column again", press(Key::Tab), {5, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"back: Tab to the weight column", press(Key::Tab), {5, Sex::Boy, Sex::Girl, onList(Column::Weight)}},
    {"Home in the weight column", press(Key::Home), {0, Sex::Boy, Sex::Girl, onList(Column::Weight)}},
    {"Left on the first row of the weight column", press(Key::Left),
     {0, Sex::Boy, Sex::Girl, onList(Column::Weight)}},
    {"Right in the weight column", press(Key::Right), {0, Sex::Boy, Sex::Girl, onList(Column::Weight)},
     Shows{1, Sex::Boy, Sex::Girl, onList(Column::Weight)}},
    {"Left in the weight column", press(Key::Left), {0, Sex::Boy, Sex::Girl, onList(Column::Weight)}},
    {"back: Tab to the height column", press(Key::Tab), {0, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"Down in the height column", press(Key::Down), {1, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"Down again in the height column", press(Key::Down), {2, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"Up in the height column", press(Key::Up), {1, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"Right in the height column", press(Key::Right), {1, Sex::Boy, Sex::Girl, onList(Column::Height)},
     Shows{2, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"Left in the height column", press(Key::Left), {1, Sex::Boy, Sex::Girl, onList(Column::Height)}},
    {"click row 3 of the age column", clickRow(Column::Age, 3), {3, Sex::Boy, Sex::Girl, onList(Column::Age)}},
    {"click the boy in the height frame", clickOption(Frame::Height, Sex::Boy),
     {3, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"click the boy in the height frame, already on", clickOption(Frame::Height, Sex::Boy),
     {3, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"tap the girl in the weight frame", tapOption(Frame::Weight, Sex::Girl),
     {3, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"click the girl in the weight frame, already on", clickOption(Frame::Weight, Sex::Girl),
     {3, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"tap row 2 of the height column", tapRow(Column::Height, 2), {2, Sex::Girl, Sex::Boy, onList(Column::Height)}},
    {"back: click row 2 of the age column, already selected", clickRow(Column::Age, 2),
     {2, Sex::Girl, Sex::Boy, onList(Column::Age)}},
    {"tap row 0 of the weight column", tapRow(Column::Weight, 0), {0, Sex::Girl, Sex::Boy, onList(Column::Weight)}},
    {"Shift+Tab to the age column", press(Key::ShiftTab), {0, Sex::Girl, Sex::Boy, onList(Column::Age)}},
    {"back: Shift+Tab to the height frame's boy", press(Key::ShiftTab),
     {0, Sex::Girl, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"back: Shift+Tab to the weight frame's girl", press(Key::ShiftTab),
     {0, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"Shift+Tab to the text", press(Key::ShiftTab), {0, Sex::Girl, Sex::Boy, onText()}},
    {"Tab to the weight frame again", press(Key::Tab), {0, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"Tab to the height frame again", press(Key::Tab), {0, Sex::Girl, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"Tab to the age column once more", press(Key::Tab), {0, Sex::Girl, Sex::Boy, onList(Column::Age)}},
    {"Tab to the weight column again", press(Key::Tab), {0, Sex::Girl, Sex::Boy, onList(Column::Weight)}},
    {"Down in the weight column", press(Key::Down), {1, Sex::Girl, Sex::Boy, onList(Column::Weight)}},
    {"Shift+Tab to the age column again", press(Key::ShiftTab), {1, Sex::Girl, Sex::Boy, onList(Column::Age)}},
    {"Shift+Tab to the height frame again", press(Key::ShiftTab),
     {1, Sex::Girl, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"back: Shift+Tab to the weight frame again", press(Key::ShiftTab),
     {1, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"Right in the weight frame again", press(Key::Right),
     {1, Sex::Boy, Sex::Boy, onOption(Frame::Weight, Sex::Boy)}},
    {"Tab to the height frame last", press(Key::Tab), {1, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"Up in the height frame last", press(Key::Up), {1, Sex::Boy, Sex::Girl, onOption(Frame::Height, Sex::Girl)}},
    {"Left in the height frame", press(Key::Left), {1, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"Shift+Tab to the weight frame's boy", press(Key::ShiftTab),
     {1, Sex::Boy, Sex::Boy, onOption(Frame::Weight, Sex::Boy)}},
    {"Left in the weight frame", press(Key::Left), {1, Sex::Girl, Sex::Boy, onOption(Frame::Weight, Sex::Girl)}},
    {"Shift+Tab to the text at the end", press(Key::ShiftTab), {1, Sex::Girl, Sex::Boy, onText()}},
    {"click the boy in the weight frame from the text", clickOption(Frame::Weight, Sex::Boy),
     {1, Sex::Boy, Sex::Boy, onOption(Frame::Weight, Sex::Boy)}},
    {"click row 2 of the weight column", clickRow(Column::Weight, 2), {2, Sex::Boy, Sex::Boy, onList(Column::Weight)}},
    {"back: click the boy in the height frame from a column, already on", clickOption(Frame::Height, Sex::Boy),
     {2, Sex::Boy, Sex::Boy, onOption(Frame::Height, Sex::Boy)}},
    {"back: click the boy in the weight frame from the other frame, already on", clickOption(Frame::Weight, Sex::Boy),
     {2, Sex::Boy, Sex::Boy, onOption(Frame::Weight, Sex::Boy)}},
}};

// The two kinds of list part only on Left or Right in a column, and only in
// the row: the walk cannot say otherwise by a slip.
constexpr bool listsPartOnlyOnSidewaysKeys() {
    for (const Step& s : kWalk) {
        if (!s.afterWhereListsMove) continue;
        const Shows &stays = s.after, &moves = *s.afterWhereListsMove;
        if (s.action.what != Action::Do::Press || (s.action.key != Key::Left && s.action.key != Key::Right) ||
            stays.focus.on != Focus::On::List || moves.focus.on != Focus::On::List ||
            moves.focus.column != stays.focus.column || moves.weight != stays.weight || moves.height != stays.height)
            return false;
    }
    return true;
}
static_assert(listsPartOnlyOnSidewaysKeys());

}  // namespace antropo::expected
