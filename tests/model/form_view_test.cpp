#include <gtest/gtest.h>

#include "form_checks.h"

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
    EXPECT_EQ(view.columns[kAgeColumn].rows, testing::rowsOf(expected::kAges));
    EXPECT_EQ(view.columns[kWeightColumn].rows, testing::weights(kGirl));
    EXPECT_EQ(view.columns[kHeightColumn].rows, testing::heights(kGirl));
    for (const ColumnView& column : view.columns) EXPECT_EQ(column.selected, -1);
    EXPECT_EQ(view.chosen[0], -1);
    EXPECT_EQ(view.chosen[1], -1);
    EXPECT_EQ(view.answer, "");
}

// Each user action, then the whole view the windows draw.
struct Step {
    const char* name;
    enum { Row, Weight, Height } what;
    std::int16_t target;  // column for Row; unused otherwise
    std::int16_t value;   // the row, or the sex turned on
    std::int16_t row, weightSex, heightSex;  // what the view must then show
};

TEST(AfterEachAction, TheViewIsTheLiveStateAndItsAnswer) {
    // The walk a listener took: rows and switches mixed, options chosen again,
    // the row clicked again.
    const Step steps[] = {
        {"start-up", Step::Row, -1, -1, 0, kGirl, kGirl},
        {"age 6 in the age column", Step::Row, kAgeColumn, 4, 4, kGirl, kGirl},
        {"boys' weights", Step::Weight, 0, kBoy, 4, kBoy, kGirl},
        {"row 7 in the height column", Step::Row, kHeightColumn, 5, 5, kBoy, kGirl},
        {"boys' heights", Step::Height, 0, kBoy, 5, kBoy, kBoy},
        {"boys' heights again", Step::Height, 0, kBoy, 5, kBoy, kBoy},
        {"girls' weights", Step::Weight, 0, kGirl, 5, kGirl, kBoy},
        {"age 5 in the weight column", Step::Row, kWeightColumn, 3, 3, kGirl, kBoy},
        {"age 5 again", Step::Row, kWeightColumn, 3, 3, kGirl, kBoy},
        {"girls' heights", Step::Height, 0, kGirl, 3, kGirl, kGirl},
    };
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
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = last.calls;
        switch (s.what) {
            case Step::Row:
                if (s.target < 0) form.Load();
                else form.userSelectedRow(s.target, s.value);
                break;
            case Step::Weight: form.userTurnedOn(OptionArray::Option1, s.value); break;
            case Step::Height: form.userTurnedOn(OptionArray::Option2, s.value); break;
        }
        // One drawing per action, with the state the form then has.
        EXPECT_EQ(last.calls, before + 1);
        EXPECT_EQ(last.view, form.view());
        const FormView& v = last.view;
        EXPECT_EQ(v.columns[kAgeColumn].rows, testing::rowsOf(expected::kAges));
        EXPECT_EQ(v.columns[kWeightColumn].rows, testing::weights(s.weightSex));
        EXPECT_EQ(v.columns[kHeightColumn].rows, testing::heights(s.heightSex));
        for (const ColumnView& column : v.columns) EXPECT_EQ(column.selected, s.row);
        EXPECT_EQ(v.chosen[0], s.weightSex);
        EXPECT_EQ(v.chosen[1], s.heightSex);
        EXPECT_EQ(v.answer, expected::answer(static_cast<std::size_t>(s.row), static_cast<std::size_t>(s.weightSex),
                                             static_cast<std::size_t>(s.heightSex)));
    }
}

// A column left without a row (possible only between handlers, or when a
// window reports a lost selection) gives no answer instead of another row's.
TEST(View, NoAnswerWhileTheColumnsDisagree) {
    ReferenceForm form;
    form.Load();
    form.List1(kHeightColumn).Clear();
    EXPECT_EQ(form.view().answer, "");
}

}  // namespace
}  // namespace antropo
