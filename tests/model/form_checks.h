#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_values.h"
#include "reference_data.h"
#include "reference_form.h"

namespace antropo::testing {

inline std::vector<std::string> rowsOf(const expected::Rows& rows) {
    return {rows.begin(), rows.end()};
}
inline std::vector<std::string> weights(std::int16_t sex) { return rowsOf(expected::kWeights.at(sex)); }
inline std::vector<std::string> heights(std::int16_t sex) { return rowsOf(expected::kHeights.at(sex)); }

// What must hold after every handler has returned: one row shared by the
// three columns, six rows in each, and each switch's column equal to its table.
inline ::testing::AssertionResult formIsConsistent(const ReferenceForm& form) {
    const std::int16_t row = form.List1(0).ListIndex();
    for (std::int16_t c = 0; c < kColumnCount; ++c) {
        if (form.List1(c).ListCount() != 6)
            return ::testing::AssertionFailure()
                   << "column " << c << " has " << form.List1(c).ListCount() << " rows";
        if (form.List1(c).ListIndex() != row)
            return ::testing::AssertionFailure() << "column " << c << " is on row "
                                                 << form.List1(c).ListIndex() << ", column 0 on "
                                                 << row;
    }
    const std::int16_t weightSex = form.Option1().selected();
    const std::int16_t heightSex = form.Option2().selected();
    if (weightSex < 0 || heightSex < 0)
        return ::testing::AssertionFailure() << "a switch has no option on";
    if (form.List1(kAgeColumn).rows() != rowsOf(expected::kAges))
        return ::testing::AssertionFailure() << "the age column changed";
    if (form.List1(kWeightColumn).rows() != weights(weightSex))
        return ::testing::AssertionFailure() << "weight column is not the weights of sex " << weightSex;
    if (form.List1(kHeightColumn).rows() != heights(heightSex))
        return ::testing::AssertionFailure() << "height column is not the heights of sex " << heightSex;
    return ::testing::AssertionSuccess();
}

// Records handler activations with their nesting depth, as the form announces them.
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

class ActivationRecorder : public FormObserver {
public:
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
