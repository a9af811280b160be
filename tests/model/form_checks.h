#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_values.h"
#include "reference_data.h"
#include "reference_form.h"
#include "screen_rule.h"

namespace antropo::testing {

using expected::rowsOf;
inline std::vector<std::string> weights(std::int16_t sex) { return rowsOf(expected::kWeights.at(sex)); }
inline std::vector<std::string> heights(std::int16_t sex) { return rowsOf(expected::kHeights.at(sex)); }

// The view as the shared rule reads a screen: the columns, the options on
// and the answer every option and current row carries.
inline expected::Screen screenOf(const FormView& view) {
    expected::Screen s;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        s.rows[c] = view.columns[kColumns[c]].rows;
        s.selected[c] = view.columns[kColumns[c]].selected;
    }
    for (std::size_t m = 0; m < kMeasures.size(); ++m)
        for (std::size_t x = 0; x < kSexes.size(); ++x) s.on[m][x] = view.chosen[kMeasures[m]] == kSexes[x];
    s.answers = {view.answer};
    return s;
}

// What must hold after every handler has returned, as the shared rule says.
inline ::testing::AssertionResult formIsConsistent(const ReferenceForm& form) {
    const std::string problem = expected::problemWith(screenOf(form.view()));
    if (problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem;
}

// Records handler activations with their nesting depth, as the handler chain
// announces them, and counts the drawings the form asks for.
struct Activation {
    Handler handler;
    std::int16_t index;
    int depth;
    friend bool operator==(const Activation&, const Activation&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Activation& a) {
    static const char* names[] = {"List1Click", "Option1Click", "Option2Click", "Load"};
    return out << names[static_cast<int>(a.handler)] << "(" << a.index << ")@" << a.depth;
}

class ActivationRecorder : public HandlerTrace, public FormObserver {
public:
    void watch(ReferenceForm& form) {
        form.handlers().setTrace(this);
        form.setObserver(this);
    }
    void handlerEntered(Handler h, std::int16_t index) override {
        ++depth_;
        if (depth_ > maxDepth) maxDepth = depth_;
        activations.push_back({h, index, depth_});
    }
    void handlerLeft(Handler, std::int16_t) override { --depth_; }
    void viewChanged(const FormView&) override { ++redraws; }

    std::vector<Activation> activations;
    int maxDepth = 0;
    int redraws = 0;

private:
    int depth_ = 0;
};

}  // namespace antropo::testing
