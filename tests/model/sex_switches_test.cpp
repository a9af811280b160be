#include <gtest/gtest.h>

#include "form_checks.h"

namespace antropo {
namespace {

using testing::Activation;
using testing::ActivationRecorder;
using testing::formIsConsistent;

TEST(StartUp, GirlsShownWithTheFirstRowSelected) {
    ReferenceForm form;
    form.Load();
    EXPECT_TRUE(form.Option1().Value(kGirl));
    EXPECT_FALSE(form.Option1().Value(kBoy));
    EXPECT_TRUE(form.Option2().Value(kGirl));
    EXPECT_FALSE(form.Option2().Value(kBoy));
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.List1(c).ListIndex(), 0);
    EXPECT_EQ(form.List1(kWeightColumn).List(0), "11.8");
    EXPECT_EQ(form.List1(kWeightColumn).List(5), "23");
    EXPECT_EQ(form.List1(kHeightColumn).List(0), "84.8");
    EXPECT_EQ(form.List1(kHeightColumn).List(5), "121.4");
    EXPECT_TRUE(formIsConsistent(form));
}

TEST(StartUp, RunsSelectionThenWeightThenHeight) {
    ReferenceForm form;
    ActivationRecorder recorder;
    form.setObserver(&recorder);
    form.Load();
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
    EXPECT_EQ(recorder.redraws, 1);
}

struct SwitchCase {
    const char* name;
    OptionArray array;
    std::int16_t sex;
    std::int16_t row;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class Switch : public ::testing::TestWithParam<SwitchCase> {};

// Refilling replaces only the switch's column and keeps the row everywhere.
TEST_P(Switch, RefillsItsColumnAndKeepsTheRow) {
    const SwitchCase& c = GetParam();
    ReferenceForm form;
    form.Load();
    form.userSelectedRow(kAgeColumn, c.row);
    const std::int16_t own = c.array == OptionArray::Option1 ? kWeightColumn : kHeightColumn;
    const std::int16_t other = c.array == OptionArray::Option1 ? kHeightColumn : kWeightColumn;
    const auto otherRows = form.List1(other).rows();

    form.userTurnedOn(c.array, c.sex);

    EXPECT_EQ(form.List1(own).rows(),
              c.array == OptionArray::Option1 ? testing::weights(c.sex) : testing::heights(c.sex));
    EXPECT_EQ(form.List1(other).rows(), otherRows);
    for (std::int16_t col = 0; col < kColumnCount; ++col) EXPECT_EQ(form.List1(col).ListIndex(), c.row);
    const OptionPair& ownPair = c.array == OptionArray::Option1 ? form.Option1() : form.Option2();
    const OptionPair& otherPair = c.array == OptionArray::Option1 ? form.Option2() : form.Option1();
    EXPECT_EQ(ownPair.selected(), c.sex);
    EXPECT_EQ(otherPair.selected(), kGirl) << "the other frame is left alone";
    EXPECT_TRUE(formIsConsistent(form));
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceForm, Switch,
    ::testing::Values(SwitchCase{"WeightBoyRow3", OptionArray::Option1, kBoy, 3},
                      SwitchCase{"WeightBoyRow0", OptionArray::Option1, kBoy, 0},
                      SwitchCase{"WeightGirlAgainRow5", OptionArray::Option1, kGirl, 5},
                      SwitchCase{"HeightBoyRow2", OptionArray::Option2, kBoy, 2},
                      SwitchCase{"HeightBoyRow5", OptionArray::Option2, kBoy, 5},
                      SwitchCase{"HeightGirlAgainRow1", OptionArray::Option2, kGirl, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Switch, BoysWeightsAtRowThree) {
    ReferenceForm form;
    form.Load();
    form.userSelectedRow(kAgeColumn, 3);
    form.userTurnedOn(OptionArray::Option1, kBoy);
    EXPECT_EQ(form.List1(kWeightColumn).rows(),
              (std::vector<std::string>{"12.4", "14.1", "17", "18.5", "20.6", "23.3"}));
    EXPECT_EQ(form.List1(kWeightColumn).List(form.List1(kWeightColumn).ListIndex()), "18.5");
}

// The worked example: row 2 everywhere, "Момче" in the height frame.
TEST(Switch, HeightRefillNestsOneListHandler) {
    ReferenceForm form;
    form.Load();
    form.userSelectedRow(kAgeColumn, 2);
    ActivationRecorder recorder;
    form.setObserver(&recorder);
    form.userTurnedOn(OptionArray::Option2, kBoy);
    const std::vector<Activation> expected{{Handler::Option2Click, 1, 1},
                                           {Handler::List1Click, 2, 2}};
    EXPECT_EQ(recorder.activations, expected);
    EXPECT_EQ(form.List1(kHeightColumn).List(2), "102.1");
    EXPECT_EQ(form.List1(kWeightColumn).List(2), "16.4");
}

TEST(Switch, ChoosingTheOptionThatIsOnChangesNothing) {
    ReferenceForm form;
    form.Load();
    form.userSelectedRow(kAgeColumn, 4);
    form.userTurnedOn(OptionArray::Option1, kBoy);
    ActivationRecorder recorder;
    form.setObserver(&recorder);
    form.userTurnedOn(OptionArray::Option1, kBoy);
    EXPECT_TRUE(recorder.activations.empty());
    EXPECT_EQ(form.List1(kWeightColumn).rows(), testing::weights(kBoy));
    EXPECT_EQ(form.List1(kWeightColumn).ListIndex(), 4);
}

// Running the handler directly for the option that is on still refills in place.
TEST(Switch, HandlerForTheOptionThatIsOnRefillsTheSameRows) {
    ReferenceForm form;
    form.Load();
    form.userSelectedRow(kAgeColumn, 1);
    form.Option2Click(kGirl);
    EXPECT_EQ(form.List1(kHeightColumn).rows(), testing::heights(kGirl));
    EXPECT_TRUE(formIsConsistent(form));
    EXPECT_EQ(form.List1(kHeightColumn).ListIndex(), 1);
}

TEST(Switch, BackAndForthRestoresTheSameTexts) {
    ReferenceForm form;
    form.Load();
    const auto girls = form.List1(kWeightColumn).rows();
    for (int i = 0; i < 5; ++i) {
        form.userTurnedOn(OptionArray::Option1, kBoy);
        EXPECT_EQ(form.List1(kWeightColumn).rows(), testing::weights(kBoy));
        form.userTurnedOn(OptionArray::Option1, kGirl);
        EXPECT_EQ(form.List1(kWeightColumn).rows(), girls);
    }
}

// Were the handler run before any row is selected, the refilled column keeps
// "no selection" rather than inventing one.
TEST(Switch, RefillWithoutSelectionSelectsNothing) {
    ReferenceForm form;
    form.Option1().setValue(kBoy);
    EXPECT_EQ(form.List1(kWeightColumn).rows(), testing::weights(kBoy));
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.List1(c).ListIndex(), -1);
}

}  // namespace
}  // namespace antropo
