#pragma once

// The rule a screen of the form must keep after every action, for every C++
// suite: one row selected in all three columns, six rows in each, exactly one
// option on in each frame, the age column the ages and the weight and height
// columns the tables of the options that are on, and every answer a suite
// read back the one for that row. Each suite reads its own window its own way
// (the model's view, Qt's widgets, a Windows list box) into a Screen; the
// rule itself is written only here.

#include <array>
#include <string>
#include <vector>

#include "expected_values.h"
#include "walk.h"

namespace antropo::expected {

struct Screen {
    std::array<std::vector<std::string>, 3> rows;  // by column, UTF-8
    std::array<int, 3> selected{-1, -1, -1};       // by column; -1 for none (or more than one)
    std::array<std::array<bool, 2>, 2> on{};       // by frame, then sex
    // The answer as each control that carries it says it now (any number of them).
    std::vector<std::string> answers;
};

inline std::vector<std::string> rowsOf(const Rows& table) { return {table.begin(), table.end()}; }

namespace detail {
inline const char* const kColumnNames[] = {"age", "weight", "height"};
inline const char* const kFrameNames[] = {"weight", "height"};
}  // namespace detail

// Empty when the screen keeps the rule; otherwise what it breaks.
inline std::string problemWith(const Screen& s) {
    const int row = s.selected[0];
    if (row < 0) return "the age column has no single selected row";
    for (int c = 0; c < 3; ++c) {
        if (s.rows[c].size() != kAges.size())
            return std::string("the ") + detail::kColumnNames[c] + " column has " + std::to_string(s.rows[c].size()) +
                   " rows";
        if (s.selected[c] != row)
            return std::string("the ") + detail::kColumnNames[c] + " column is on row " +
                   std::to_string(s.selected[c]) + ", the age column on " + std::to_string(row);
    }
    std::array<std::size_t, 2> sexes{};
    for (int f = 0; f < 2; ++f) {
        if (s.on[f][0] == s.on[f][1])
            return std::string("the ") + detail::kFrameNames[f] + " frame has not exactly one option on";
        sexes[f] = s.on[f][0] ? 0 : 1;
    }
    if (s.rows[0] != rowsOf(kAges)) return "the age column changed";
    if (s.rows[1] != rowsOf(kWeights[sexes[0]])) return "the weight column is not the table of its option";
    if (s.rows[2] != rowsOf(kHeights[sexes[1]])) return "the height column is not the table of its option";
    const std::string now = answer(static_cast<std::size_t>(row), sexes[0], sexes[1]);
    for (const std::string& said : s.answers)
        if (said != now) return "a control says \"" + said + "\", not \"" + now + "\"";
    return {};
}

// Empty when the screen keeps the rule and shows what the walk expects.
inline std::string problemAgainst(const Screen& s, const Shows& want) {
    std::string problem = problemWith(s);
    if (!problem.empty()) return problem;
    if (s.selected[0] != want.row)
        return "row " + std::to_string(s.selected[0]) + " is selected, not row " + std::to_string(want.row);
    if (!s.on[0][static_cast<std::size_t>(want.weight)]) return "the weight frame has the other option on";
    if (!s.on[1][static_cast<std::size_t>(want.height)]) return "the height frame has the other option on";
    return {};
}

}  // namespace antropo::expected
