#include <gtest/gtest.h>

#include <algorithm>

#include "form_checks.h"
#include "walk.h"

namespace antropo {
namespace {

// Written out in full once, so that the helper the window tests use to
// compose answers is itself checked against the words a listener hears.
TEST(Answer, SaysEachMeasureWithWhoseValuesItShows) {
    EXPECT_EQ(expected::answer(1, kBoy, kGirl), "Възраст 3, Тегло 14.1 (момче), Ръст 92.8 (момиче)");
    EXPECT_EQ(expected::answer(5, kGirl, kBoy), "Възраст 7, Тегло 23 (момиче), Ръст 121.3 (момче)");
}

TEST(View, BeforeStartUpHasTheContentsAndNoAnswer) {
    ReferenceForm form;
    const FormView view = form.view();
    EXPECT_EQ(view.columns[Column::Age].rows, testing::rowsOf(expected::kAges));
    EXPECT_EQ(view.columns[Column::Weight].rows, testing::weights(kGirl));
    EXPECT_EQ(view.columns[Column::Height].rows, testing::heights(kGirl));
    for (const ColumnView& column : view.columns) EXPECT_EQ(column.selected, kNoRow);
    EXPECT_EQ(view.chosen[Measure::Weight], std::nullopt);
    EXPECT_EQ(view.chosen[Measure::Height], std::nullopt);
    EXPECT_EQ(view.answer, "");
}

// The shared walk, each step turned into the action the form is told of.
// The model has no focus of its own: a key acts on where the walk says the
// focus was after the step before, as a window would pass it on. What a key
// does to a column's row is the driver's own reckoning from the view, with
// Left and Right as a list of either kind takes them.
class WalkDriver {
public:
    WalkDriver(ReferenceForm& form, expected::SidewaysInAList lists) : form_(form), lists_(lists) {}

    // Whether the step told the form anything: Tab only moves the focus.
    bool take(const expected::Step& step) {
        const expected::Action& a = step.action;
        bool told = true;
        if (a.onRow()) {
            form_.chooseRow(columnOf(a.column), static_cast<std::int16_t>(a.row));
        } else if (a.onOption()) {
            form_.chooseSex(measureOf(a.frame), sexOf(a.sex));
        } else {
            told = press(a.key);
        }
        focus_ = step.expected(lists_).focus;
        return told;
    }

private:
    using Key = expected::Key;
    static Column columnOf(expected::Column c) { return kColumns[static_cast<std::size_t>(c)]; }
    static Measure measureOf(expected::Frame f) { return kMeasures[static_cast<std::size_t>(f)]; }
    static Sex sexOf(expected::Sex s) { return kSexes[static_cast<std::size_t>(s)]; }

    bool press(Key key) {
        if (key == Key::Tab || key == Key::ShiftTab) return false;
        if (focus_.on == expected::Focus::On::Option) {
            // Every arrow in a frame turns its other option on.
            form_.chooseSex(measureOf(focus_.frame), sexOf(focus_.sex) == Sex::Girl ? Sex::Boy : Sex::Girl);
        } else if (focus_.on == expected::Focus::On::List) {
            const bool sideways = key == Key::Left || key == Key::Right;
            // A list that stays on them passes nothing on.
            if (sideways && lists_ == expected::SidewaysInAList::Stays) return false;
            const Column column = columnOf(focus_.column);
            const int row = form_.view().columns[column].selected;
            const int last = static_cast<int>(form_.view().columns[column].rows.size()) - 1;
            const int to = key == Key::Up || key == Key::Left     ? std::max(0, row - 1)
                           : key == Key::Down || key == Key::Right ? std::min(last, row + 1)
                           : key == Key::Home                      ? 0
                           : key == Key::End                       ? last
                                                                   : row;
            form_.chooseRow(column, static_cast<std::int16_t>(to));
        }
        return true;
    }

    ReferenceForm& form_;
    expected::SidewaysInAList lists_;
    expected::Focus focus_ = expected::kStartUp.focus;
};

// Walked once as each kind of list takes Left and Right: the walk's two
// expectations each hold for a front end of that kind.
TEST(Walk, AfterEachStepTheViewIsTheLiveStateAndItsAnswer) {
    for (const auto lists : {expected::SidewaysInAList::Stays, expected::SidewaysInAList::Moves}) {
        SCOPED_TRACE(lists == expected::SidewaysInAList::Stays ? "lists that stay on Left and Right"
                                                               : "lists that move on Left and Right");
        ReferenceForm form;
        struct Last : FormObserver {
            void viewChanged(const FormView& v) override {
                view = v;
                ++calls;
            }
            FormView view;
            int calls = 0;
        } last;
        form.setObserver(&last);
        form.start();
        EXPECT_EQ(expected::problemAgainst(testing::screenOf(last.view), expected::kStartUp), "");
        WalkDriver driver(form, lists);
        for (const expected::Step& step : expected::kWalk) {
            SCOPED_TRACE(std::string(step.name));
            const int before = last.calls;
            const bool told = driver.take(step);
            // One drawing per action, with the state the form then has.
            EXPECT_EQ(last.calls, before + (told ? 1 : 0));
            EXPECT_EQ(last.view, form.view());
            EXPECT_EQ(expected::problemAgainst(testing::screenOf(last.view), step.expected(lists)), "");
        }
    }
}

// A column left without a row (possible only between handlers, or when a
// window reports a lost selection) gives no answer instead of another row's.
TEST(View, NoAnswerWhileTheColumnsDisagree) {
    ReferenceForm form;
    form.start();
    form.handlers().List1(kHeightColumn).Clear();
    EXPECT_EQ(form.view().answer, "");
}

}  // namespace
}  // namespace antropo
