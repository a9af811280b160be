/*
 * Tests the list column and the option pair on their own, then the errors that a whole form gives
 * for bad indexes. Both controls raise their click from inside the write, and only when the write
 * changes something; the form's linking rests on this, since a silent repeat is what stops
 * handlers from calling each other without end. The bad calls are a table of parameters run by one
 * test, which puts the form in a known state, makes the call and compares the state afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "list_column.h"
#include "option_pair.h"
#include "reference_form.h"

namespace antropo {
namespace {

// The handler keeps a reference to the caller's counter, so the counter must outlive the returned
// column.
ListColumn threeRows(int& clicks) {
    ListColumn column;
    for (const char* text : {"a", "b", "c"}) column.AddItem(text);
    column.setClickHandler([&clicks] { ++clicks; });
    return column;
}

TEST(ListColumn, ClickIsRaisedOnlyWhenTheSelectionChanges) {
    int clicks = 0;
    ListColumn column = threeRows(clicks);
    EXPECT_EQ(column.ListIndex(), -1);
    column.setListIndex(-1);
    EXPECT_EQ(clicks, 0) << "writing the current value is silent";
    column.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    column.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    // Dropping the selection is a change too, from 1 to -1, so it counts as the second click.
    column.setListIndex(-1);
    EXPECT_EQ(clicks, 2);
    // This is the third and last click. Clear then drops the selected row 2 silently, and the row
    // added after it is not selected by itself.
    column.setListIndex(2);
    column.Clear();
    column.AddItem("x");
    EXPECT_EQ(clicks, 3) << "Clear and AddItem raise nothing";
    EXPECT_EQ(column.ListIndex(), -1);
    EXPECT_EQ(column.ListCount(), 1);
}

TEST(ListColumn, ClickRunsBeforeTheWriteReturns) {
    ListColumn column;
    column.AddItem("a");
    // ListIndex gives -1 or a row here, so a -2 left at the end would mean that the handler never
    // ran.
    std::int16_t seen = -2;
    column.setClickHandler([&] { seen = column.ListIndex(); });
    column.setListIndex(0);
    EXPECT_EQ(seen, 0);
}

TEST(ListColumn, RowsKeepInsertionOrder) {
    ListColumn column;
    // Sorted as texts these would be 1, 10, 9 and as numbers 1, 9, 10, so either kind of sorting
    // would show.
    for (const char* text : {"9", "10", "1"}) column.AddItem(text);
    EXPECT_EQ(column.List(0), "9");
    EXPECT_EQ(column.List(1), "10");
    EXPECT_EQ(column.List(2), "1");
}

TEST(OptionPair, TurningOnRaisesClickOnlyFromOff) {
    OptionPair pair;
    std::vector<std::int16_t> clicks;
    pair.setClickHandler([&](std::int16_t i) { clicks.push_back(i); });
    EXPECT_EQ(pair.selected(), -1);
    // The first write raises 1, the repeat is silent, and the third raises 0. Option 1 going off
    // as a result raises nothing of its own, so two clicks are recorded.
    pair.setValue(1);
    pair.setValue(1);
    pair.setValue(0);
    EXPECT_EQ(clicks, (std::vector<std::int16_t>{1, 0}));
    EXPECT_TRUE(pair.Value(0));
    EXPECT_FALSE(pair.Value(1));
}

// Bad input through the library API: a clear error naming the operation and
// the value, and nothing changed.
struct BadCall {
    // Also becomes the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    std::function<void(ReferenceForm&)> call;
    const char* message;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const BadCall& c, std::ostream* out) { *out << c.name; }

class BadInput : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadInput, ThrowsNamingTheValueAndChangesNothing) {
    ReferenceForm form;
    form.start();
    // Row 3 is not the start-up row, so a failed call that reset the form to row 0 would be
    // noticed.
    form.chooseRow(Column::Height, 3);
    const auto rowsBefore = form.handlers().List1(kWeightColumn).rows();
    try {
        GetParam().call(form);
        // Reached only if the call returned normally. An exception of another type passes the
        // catch below and fails the test as well.
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.handlers().List1(c).ListIndex(), 3);
    EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), rowsBefore);
    EXPECT_EQ(form.handlers().Option1().selected(), 0);
    EXPECT_EQ(form.handlers().Option2().selected(), 0);
}

// The limits differ by operation: ListIndex accepts -1 for no selection, while List needs a real
// row, 0..5. The message names the operation that found the fault, not always the one called:
// List1Click(3) reports List1, and Option1Click(2) reports Teglo. As the weight rows must survive
// that last call, the table has to be looked up before the column is cleared.
INSTANTIATE_TEST_SUITE_P(
    ReferenceForm, BadInput,
    ::testing::Values(
        BadCall{"ListIndexBelowMinusOne", [](ReferenceForm& f) { f.handlers().List1(0).setListIndex(-2); },
                "ListIndex: row -2 out of range -1..5"},
        BadCall{"ListIndexPastLastRow", [](ReferenceForm& f) { f.handlers().List1(1).setListIndex(6); },
                "ListIndex: row 6 out of range -1..5"},
        BadCall{"ListBeforeFirstRow", [](ReferenceForm& f) { f.handlers().List1(2).List(-1); },
                "List: position -1 out of range 0..5"},
        BadCall{"ListPastLastRow", [](ReferenceForm& f) { f.handlers().List1(2).List(6); },
                "List: position 6 out of range 0..5"},
        BadCall{"ColumnNegative", [](ReferenceForm& f) { f.handlers().List1(-1); },
                "List1: column -1 out of range 0..2"},
        BadCall{"ColumnThree", [](ReferenceForm& f) { f.handlers().List1Click(3); },
                "List1: column 3 out of range 0..2"},
        BadCall{"UserRowPastLast", [](ReferenceForm& f) { f.chooseRow(Column::Age, 7); },
                "ListIndex: row 7 out of range -1..5"},
        BadCall{"OptionTwo", [](ReferenceForm& f) { f.handlers().Option1().setValue(2); },
                "Value: option 2 out of range 0..1"},
        BadCall{"OptionNegative", [](ReferenceForm& f) { f.handlers().Option2().setValue(-1); },
                "Value: option -1 out of range 0..1"},
        BadCall{"HandlerWithSexTwo", [](ReferenceForm& f) { f.handlers().Option1Click(2); },
                "Teglo: sex index 2 out of range 0..1"},
        BadCall{"OptionValueRead", [](ReferenceForm& f) { f.handlers().Option2().Value(5); },
                "Value: option 5 out of range 0..1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace antropo
