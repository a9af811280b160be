#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "reference_data.h"
#include "reference_form.h"

namespace antropo {
namespace {

TEST(ReferenceData, EveryTableHasSixRowsOfShortDigitTexts) {
    const Table* tables[] = {&AgeRows(), &Teglo(kGirl), &Teglo(kBoy), &Ryst(kGirl), &Ryst(kBoy)};
    for (const Table* table : tables) {
        ASSERT_EQ(table->size(), 6u);
        for (std::string_view row : *table) {
            EXPECT_GE(row.size(), 1u);
            EXPECT_LE(row.size(), 5u);
            EXPECT_EQ(row.find_first_not_of("0123456789."), std::string_view::npos) << row;
        }
    }
}

TEST(ReferenceData, TextsAreStoredAsWritten) {
    EXPECT_EQ(AgeRows()[0], "2");
    EXPECT_EQ(AgeRows()[5], "7");
    EXPECT_EQ(Teglo(kBoy)[2], "17");
    EXPECT_EQ(Teglo(kGirl)[3], "18");
    EXPECT_EQ(Teglo(kGirl)[5], "23");
    EXPECT_EQ(Ryst(kBoy)[0], "86");
    EXPECT_EQ(Ryst(kGirl)[2], "101");
    EXPECT_EQ(Ryst(kBoy)[1], "94.1");
    // The source data has the boys below the girls at seven; it is kept as is.
    EXPECT_EQ(Ryst(kGirl)[5], "121.4");
    EXPECT_EQ(Ryst(kBoy)[5], "121.3");
}

TEST(ReferenceData, SexIndexOutsideTheArrayThrows) {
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
    std::setlocale(LC_ALL, "bg_BG.UTF-8");
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(bulgarian).decimal_point(), ',');

    ReferenceForm form;
    form.Load();
    form.Option2().setValue(kBoy);
    EXPECT_EQ(form.List1(kWeightColumn).List(0), "11.8");
    EXPECT_EQ(form.List1(kHeightColumn).List(1), "94.1");
    EXPECT_EQ(form.List1(kHeightColumn).List(2), "102.1");

    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace antropo
