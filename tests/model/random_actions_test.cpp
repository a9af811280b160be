#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "form_checks.h"

namespace antropo {
namespace {

using testing::formIsConsistent;

// Seeds come from ANTROPO_SEED when set, so a failure can be replayed alone.
std::vector<unsigned> seeds() {
    if (const char* fixed = std::getenv("ANTROPO_SEED")) return {static_cast<unsigned>(std::stoul(fixed))};
    return {1u, 20261218u, 4242u, 987654321u};
}

TEST(RandomActions, InvariantsHoldAfterEveryStep) {
    constexpr int kSteps = 5000;
    for (unsigned seed : seeds()) {
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) {
            return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
        };
        ReferenceForm form;
        form.start();
        for (int step = 0; step < kSteps; ++step) {
            std::int16_t expectedRow = form.handlers().List1(0).ListIndex();
            switch (pick(0, 3)) {
                case 0: {  // the user picks a row, or a list box reports losing it
                    const std::int16_t row = pick(-1, 5);
                    form.chooseRow(kColumns[static_cast<std::size_t>(pick(0, 2))], row);
                    if (row >= 0) expectedRow = row;
                    break;
                }
                case 1:
                    form.chooseSex(kMeasures[static_cast<std::size_t>(pick(0, 1))],
                                   kSexes[static_cast<std::size_t>(pick(0, 1))]);
                    break;
                case 2: {  // a program write into any column
                    const std::int16_t row = pick(0, 5);
                    form.handlers().List1(pick(0, 2)).setListIndex(row);
                    expectedRow = row;
                    break;
                }
                case 3:  // a handler run straight for the option that is on
                    if (pick(0, 1))
                        form.handlers().Option1Click(form.handlers().Option1().selected());
                    else
                        form.handlers().Option2Click(form.handlers().Option2().selected());
                    break;
            }
            ASSERT_TRUE(formIsConsistent(form)) << "seed " << seed << ", step " << step;
            ASSERT_EQ(form.handlers().List1(0).ListIndex(), expectedRow) << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace antropo
