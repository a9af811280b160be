/*
 * Checks that the three list columns move together: a row chosen in one, by a user action or by a
 * program write, ends up selected in the other two. Most tests build their own form, call start()
 * so that row 0 is selected everywhere, act on it and read ListIndex back from the columns. Where
 * the order of handlers matters, an ActivationRecorder is attached after start(), so that it holds
 * the handlers of the one action under test and not those of the start-up.
 */
#include <gtest/gtest.h>

#include "form_checks.h"

namespace antropo {
namespace {

using testing::Activation;
using testing::ActivationRecorder;
using testing::formIsConsistent;

// Without start() the columns are already filled, weight and height with the girls' tables, but -1
// says that no row and no option is selected.
TEST(LinkedColumns, StartUpContentsHaveNoSelection) {
    ReferenceForm form;
    for (std::int16_t c = 0; c < kColumnCount; ++c) {
        EXPECT_EQ(form.handlers().List1(c).ListIndex(), -1);
        EXPECT_EQ(form.handlers().List1(c).ListCount(), 6);
    }
    EXPECT_EQ(form.handlers().List1(kWeightColumn).rows(), testing::weights(kGirl));
    EXPECT_EQ(form.handlers().List1(kHeightColumn).rows(), testing::heights(kGirl));
    EXPECT_EQ(form.handlers().Option1().selected(), -1);
}

// Every column drives the other two, to every row.
TEST(LinkedColumns, SelectingAnyRowInAnyColumnSelectsItEverywhere) {
    for (Column column : kColumns) {
        for (std::int16_t row = 0; row < 6; ++row) {
            // A fresh form for each pair, so that every choice starts from row 0 and not from the
            // row the pass before left selected.
            ReferenceForm form;
            form.start();
            form.chooseRow(column, row);
            for (std::int16_t c = 0; c < kColumnCount; ++c)
                EXPECT_EQ(form.handlers().List1(c).ListIndex(), row)
                    << "column " << wordOf(column) << " row " << row;
            EXPECT_TRUE(formIsConsistent(form));
        }
    }
}

TEST(LinkedColumns, LastHeightRowSelectsAgeSeven) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Height, 5);
    // The inner call gives the selected row, 5, and the outer one the text there, so the test
    // covers the age shown as well as the index.
    EXPECT_EQ(form.handlers().List1(kAgeColumn).List(form.handlers().List1(kAgeColumn).ListIndex()), "7");
    EXPECT_EQ(form.handlers().List1(kWeightColumn).ListIndex(), 5);
}

TEST(LinkedColumns, ProgramWriteLinksLikeAUserClick) {
    ReferenceForm form;
    form.start();
    // This write goes straight to the column and not through chooseRow, so the linking has to hang
    // on the column's own click.
    form.handlers().List1(kAgeColumn).setListIndex(2);
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.handlers().List1(c).ListIndex(), 2);
}

TEST(LinkedColumns, ReselectingTheSelectedRowRunsNoHandler) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Weight, 4);
    ActivationRecorder recorder;
    recorder.watch(form);
    form.chooseRow(Column::Weight, 4);
    EXPECT_TRUE(recorder.activations.empty());
    // Row 4 was already selected, so no click is raised, yet the action still asks for its one
    // drawing.
    EXPECT_EQ(recorder.redraws, 1);
    EXPECT_TRUE(formIsConsistent(form));
}

// A list box that lost its selection is given it back: the columns never
// disagree and never go without a row.
TEST(LinkedColumns, UserDeselectionKeepsTheRow) {
    ReferenceForm form;
    form.start();
    form.chooseRow(Column::Age, 3);
    form.chooseRow(Column::Age, -1);
    for (std::int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(form.handlers().List1(c).ListIndex(), 3);
}

// The nesting of a user's selection of row 3 in the weight column, with row
// 0 everywhere: weight, then age inside it, then height inside that.
TEST(LinkedColumns, HandlersNestInColumnOrderAtMostThreeDeep) {
    ReferenceForm form;
    form.start();
    ActivationRecorder recorder;
    recorder.watch(form);
    // Each write runs the written column's handler before it returns, hence the depths 1, 2, 3.
    // Once the innermost handler runs, all three columns hold row 3, and further writes of 3 are
    // silent, which ends the chain.
    form.chooseRow(Column::Weight, 3);
    const std::vector<Activation> expected{
        {Handler::List1Click, 1, 1}, {Handler::List1Click, 0, 2}, {Handler::List1Click, 2, 3}};
    EXPECT_EQ(recorder.activations, expected);
    EXPECT_EQ(recorder.maxDepth, 3);
}

TEST(LinkedColumns, NestingFromEachColumnFromRowZero) {
    struct Case {
        Column column;
        std::vector<Activation> expected;
    };
    // Each entry is the handler, its column and its depth. The other columns are reached lowest
    // index first: height (2) sets age (0), and age sets weight (1).
    const Case cases[] = {
        {Column::Age, {{Handler::List1Click, 0, 1}, {Handler::List1Click, 1, 2}, {Handler::List1Click, 2, 3}}},
        {Column::Weight, {{Handler::List1Click, 1, 1}, {Handler::List1Click, 0, 2}, {Handler::List1Click, 2, 3}}},
        {Column::Height, {{Handler::List1Click, 2, 1}, {Handler::List1Click, 0, 2}, {Handler::List1Click, 1, 3}}},
    };
    for (const Case& c : cases) {
        ReferenceForm form;
        form.start();
        ActivationRecorder recorder;
        recorder.watch(form);
        form.chooseRow(c.column, 4);
        EXPECT_EQ(recorder.activations, c.expected) << "column " << wordOf(c.column);
    }
}

}  // namespace
}  // namespace antropo
