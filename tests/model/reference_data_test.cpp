/*
 * Checks the texts of the age, weight and height tables, first for their shape and then row by row
 * against the values the tests keep separately. The last two tests cover what surrounds the
 * tables: a sex index outside 0..1 throws, and a locale with a decimal comma leaves the texts as
 * they are.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "expected_values.h"
#include "reference_data.h"
#include "reference_form.h"

namespace antropo {
namespace {

TEST(ReferenceData, EveryTableHasSixRowsOfShortDigitTexts) {
    const Table* tables[] = {&AgeRows(), &Teglo(kGirl), &Teglo(kBoy), &Ryst(kGirl), &Ryst(kBoy)};
    for (const Table* table : tables) {
        // An ASSERT, so a table of the wrong size ends the test here.
        ASSERT_EQ(table->size(), 6u);
        for (std::string_view row : *table) {
            EXPECT_GE(row.size(), 1u);
            EXPECT_LE(row.size(), 5u);
            EXPECT_EQ(row.find_first_not_of("0123456789."), std::string_view::npos) << row;
        }
    }
}

// Every row of every table, against the table written out in the tests.
TEST(ReferenceData, TablesHoldTheReferenceValues) {
    struct Case {
        const char* name;
        const Table& shown;
        const expected::Rows& want;
    };
    const Case cases[] = {
        {"ages", AgeRows(), expected::kAges},
        {"girls' weights", Teglo(kGirl), expected::kWeights[0]},
        {"boys' weights", Teglo(kBoy), expected::kWeights[1]},
        {"girls' heights", Ryst(kGirl), expected::kHeights[0]},
        // The boys are below the girls at seven in the source data; kept as is.
        {"boys' heights", Ryst(kBoy), expected::kHeights[1]},
    };
    for (const Case& c : cases)
        for (std::size_t row = 0; row < 6; ++row) EXPECT_EQ(c.shown[row], c.want[row]) << c.name << " row " << row;
}

TEST(ReferenceData, SexIndexOutsideTheArrayThrows) {
    // The nearest bad value on each side, and the largest a 16-bit index can hold.
    for (std::int16_t sex : {std::int16_t{-1}, std::int16_t{2}, std::int16_t{32767}}) {
        EXPECT_THROW(Teglo(sex), std::out_of_range) << sex;
        EXPECT_THROW(Ryst(sex), std::out_of_range) << sex;
    }
}

// A comma-decimal locale must not reach the texts: they are never formatted.
TEST(ReferenceData, CommaDecimalLocaleLeavesTextsAlone) {
    std::locale bulgarian;
    try {
        bulgarian = std::locale("bg_BG.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "bg_BG.UTF-8 is not generated on this machine";
    }
    const std::locale previous = std::locale::global(bulgarian);
    // The C++ global locale and the C one are both set, so that neither streams nor printf-like
    // calls keep the decimal point.
    std::setlocale(LC_ALL, "bg_BG.UTF-8");
    // Without a decimal comma in force the checks below would pass and prove nothing.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(bulgarian).decimal_point(), ',');

    // Built under the new locale, so a number formatted while the columns fill would show as 11,8
    // and not 11.8.
    ReferenceForm form;
    form.start();
    form.handlers().Option2().setValue(kBoy);
    EXPECT_EQ(form.handlers().List1(kWeightColumn).List(0), "11.8");
    EXPECT_EQ(form.handlers().List1(kHeightColumn).List(1), "94.1");
    EXPECT_EQ(form.handlers().List1(kHeightColumn).List(2), "102.1");

    // Both settings hold for the whole process, so they are put back for the tests that run later.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace antropo
