/*
 * Checks start-up and the two option frames that choose whose weights and whose heights are shown.
 * Turning an option on runs its handler, which refills that frame's column and then selects the
 * former row again; the refill loses the selection, so this last step raises a click in the
 * column. The tests follow this path from both ends: the rows, selections and options left
 * afterwards, and the recorded order and depth of the handlers. Forms are started first, except
 * where the start-up itself or a form with no selection is the subject.
 */
#include <gtest/gtest.h>

#include "form_checks.h"

namespace antropo {
namespace {

using testing::Activation;
using testing::ActivationRecorder;
using testing::formIsConsistent;

TEST(StartUp, GirlsShownWithTheFirstRowSelected) {
    ReferenceForm form;
    form.start();
    EXPECT_TRUE(form.handlers().Option1().Value(kGirl));
    EXPECT_FALSE(form.handlers().Option1().Value(kBoy));
    EXPECT_TRUE(form.handlers().Option2().Value(kGirl));
    EXPECT_FALSE(form.handlers().Option2().Value(kBoy));
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.handlers().List1(c).ListIndex(), 0);
    EXPECT_EQ(form.handlers().List1(kWeightColumn).List(0), "11.8");
    EXPECT_EQ(form.handlers().List1(kWeightColumn).List(5), "23");
    EXPECT_EQ(form.handlers().List1(kHeightColumn).List(0), "84.8");
    EXPECT_EQ(form.handlers().List1(kHeightColumn).List(5), "121.4");
    EXPECT_TRUE(formIsConsistent(form));
}

TEST(StartUp, RunsSelectionThenWeightThenHeight) {
    ReferenceForm form;
    ActivationRecorder recorder;
    // Attached before start(), unlike in the other tests, because the start-up handlers are what
    // is recorded here.
    recorder.watch(form);
    form.start();
    // Load is still running while all the others run, so the depths count from it: a handler it
    // sets off directly is at 2. After each refill the list handler finds the other columns at row
    // 0 already, its writes are silent, and the nesting stops at 3.
    const std::vector<Activation> expected{
        {Handler::Load, 0, 1},
        // The first write links all three columns; the other two find row 0.
        {Handler::List1Click, 0, 2},
        {Handler::List1Click, 1, 3},
        {Handler::List1Click, 2, 4},
        // Each refill's reselection runs the list handler once, finding the rest linked.
        {Handler::Option1Click, 0, 2},
        {Handler::List1Click, 1, 3},
        {Handler::Option2Click, 0, 2},
        {Handler::List1Click, 2, 3},
    };
    EXPECT_EQ(recorder.activations, expected);
    // Eight handlers run, but the form is drawn once for the whole start-up.
    EXPECT_EQ(recorder.redraws, 1);
}

struct SwitchCase {
    const char* name;
    Measure measure;
    Sex sex;
    // The row selected before the switch, 0..5, which must still be selected after it.
    std::int16_t row;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

// The plain tests below share the suite name Switch but not this fixture; GoogleTest lists the
// parameterized ones under ReferenceForm/Switch.
class Switch : public ::testing::TestWithParam<SwitchCase> {};

// Refilling replaces only the switch's column and keeps the row everywhere.
TEST_P(Switch, RefillsItsColumnAndKeepsTheRow) {
    const SwitchCase& c = GetParam();
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, c.row);
    const bool weight = c.measure == Measure::Weight;
    const std::int16_t own = weight ? kWeightColumn : kHeightColumn;
    const std::int16_t other = weight ? kHeightColumn : kWeightColumn;
    // Read before the switch, so that the comparison below can tell whether the other column was
    // touched.
    const auto otherRows = form.handlers().List1(other).rows();

    form.chooseSex(c.measure, c.sex);

    // For WeightBoyRow3, own is the weight column: it must hold the boys' weights, while all three
    // columns stay at row 3.
    EXPECT_EQ(form.handlers().List1(own).rows(),
              weight ? testing::weights(indexOf(c.sex)) : testing::heights(indexOf(c.sex)));
    EXPECT_EQ(form.handlers().List1(other).rows(), otherRows);
    for (std::int16_t col = 0; col < kColumnCount; ++col) EXPECT_EQ(form.handlers().List1(col).ListIndex(), c.row);
    const OptionPair& ownPair = weight ? form.handlers().Option1() : form.handlers().Option2();
    const OptionPair& otherPair = weight ? form.handlers().Option2() : form.handlers().Option1();
    EXPECT_EQ(ownPair.selected(), indexOf(c.sex));
    // start() turned the girls' option on in both frames and only one frame was used since, so the
    // other still has it.
    EXPECT_EQ(otherPair.selected(), kGirl) << "the other frame is left alone";
    EXPECT_TRUE(formIsConsistent(form));
}

// Rows 0 and 5 are the ends of the list. The GirlAgain cases choose the option that start()
// already turned on, so nothing is switched and the row must stay.
INSTANTIATE_TEST_SUITE_P(
    ReferenceForm, Switch,
    ::testing::Values(SwitchCase{"WeightBoyRow3", Measure::Weight, Sex::Boy, 3},
                      SwitchCase{"WeightBoyRow0", Measure::Weight, Sex::Boy, 0},
                      SwitchCase{"WeightGirlAgainRow5", Measure::Weight, Sex::Girl, 5},
                      SwitchCase{"HeightBoyRow2", Measure::Height, Sex::Boy, 2},
                      SwitchCase{"HeightBoyRow5", Measure::Height, Sex::Boy, 5},
                      SwitchCase{"HeightGirlAgainRow1", Measure::Height, Sex::Girl, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Switch, BoysWeightsAtRowThree) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, 3);
    form.chooseSex(Measure::Weight, Sex::Boy);
    // The texts are written out here, so this check does not lean on the helper that the
    // parameterized test compares with.
    EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(),
              (std::vector<std::string>{"12.4", "14.1", "17", "18.5", "20.6", "23.3"}));
    EXPECT_EQ(form.handlers().List1(kWeightColumn).List(form.handlers().List1(kWeightColumn).ListIndex()), "18.5");
}

// The worked example: row 2 everywhere, "Момче" in the height frame.
TEST(Switch, HeightRefillNestsOneListHandler) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, 2);
    ActivationRecorder recorder;
    recorder.watch(form);
    form.chooseSex(Measure::Height, Sex::Boy);
    // Option2Click refills the height column and selects row 2 again, which runs that column's
    // handler once at depth 2. Age and weight are still at row 2, so its writes to them change
    // nothing and no third level appears.
    const std::vector<Activation> expected{{Handler::Option2Click, 1, 1},
                                           {Handler::List1Click, 2, 2}};
    EXPECT_EQ(recorder.activations, expected);
    EXPECT_EQ(form.handlers().List1(kHeightColumn).List(2), "102.1");
    // Still the girls' weight, as the height frame has no say over this column.
    EXPECT_EQ(form.handlers().List1(kWeightColumn).List(2), "16.4");
}

TEST(Switch, ChoosingTheOptionThatIsOnChangesNothing) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, 4);
    form.chooseSex(Measure::Weight, Sex::Boy);
    ActivationRecorder recorder;
    recorder.watch(form);
    form.chooseSex(Measure::Weight, Sex::Boy);
    // The option pair raises no click for an option that is already on, so no refill takes place
    // at all.
    EXPECT_TRUE(recorder.activations.empty());
    EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), testing::weights(kBoy));
    EXPECT_EQ(form.handlers().List1(kWeightColumn).ListIndex(), 4);
}

// Running the handler directly for the option that is on still refills in place.
TEST(Switch, HandlerForTheOptionThatIsOnRefillsTheSameRows) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, 1);
    // Called directly, since going through the option pair would be silent here and the handler
    // would not run.
    form.handlers().Option2Click(kGirl);
    EXPECT_EQ(form.handlers().List1(kHeightColumn).rows(), testing::heights(kGirl));
    EXPECT_TRUE(formIsConsistent(form));
    EXPECT_EQ(form.handlers().List1(kHeightColumn).ListIndex(), 1);
}

TEST(Switch, BackAndForthRestoresTheSameTexts) {
    ReferenceForm form;
    form.start();
    const auto girls = form.handlers().List1(kWeightColumn).rows();
    // Several rounds, because a refill that failed to clear first would add six rows each time and
    // show up in the comparison.
    for (int i = 0; i < 5; ++i) {
        form.chooseSex(Measure::Weight, Sex::Boy);
        EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), testing::weights(kBoy));
        form.chooseSex(Measure::Weight, Sex::Girl);
        EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), girls);
    }
}

// Were the handler run before any row is selected, the refilled column keeps
// "no selection" rather than inventing one.
TEST(Switch, RefillWithoutSelectionSelectsNothing) {
    ReferenceForm form;
    // start() is not called, so no row is selected. Turning the option on still runs the refill,
    // and giving back the former selection, -1, to a cleared column is a silent write that links
    // nothing.
    form.handlers().Option1().setValue(kBoy);
    EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), testing::weights(kBoy));
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.handlers().List1(c).ListIndex(), -1);
}

}  // namespace
}  // namespace antropo
