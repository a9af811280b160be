#include <gtest/gtest.h>

#include <vector>

#include "colour_scheme.h"
#include "expected_values.h"

namespace antropo::layout {
namespace {

constexpr Rgb rgb(expected::Colour c) { return {c.red, c.green, c.blue}; }
constexpr Rgb kOrange = rgb(expected::kCaptionColour);  // headings, captions, frames
constexpr Rgb kRed = rgb(expected::kGirlColour);        // the girls' options
constexpr Rgb kBlue = rgb(expected::kBoyColour);        // the boys' options
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGrey{238, 238, 238};

TEST(ContrastRatio, MatchesWcagFigures) {
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {kBlack, kWhite, 21.0},  {kWhite, kBlack, 21.0}, {kOrange, kOrange, 1.0},
        {kOrange, kBlack, 13.10}, {kRed, kBlack, 5.25},  {kBlue, kBlack, 6.45},
        {kOrange, kWhite, 1.60},  {kRed, kWhite, 4.00},  {kBlue, kWhite, 3.26},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01)
            << int(c.a.red) << "," << int(c.a.green) << "," << int(c.a.blue) << " on " << int(c.b.red) << ","
            << int(c.b.green) << "," << int(c.b.blue);
}

struct ColourCase {
    const char* name;
    Kind kind;
    Rgb fill;
    SystemColours system;
    Colours expected;
};

// Default light desktop, a dark desktop, Windows' high-contrast black and white.
constexpr SystemColours kLight{kWhite, kBlack, kGrey, kBlack, false};
constexpr SystemColours kDark{{42, 42, 42}, kWhite, {49, 49, 49}, kWhite, false};
constexpr SystemColours kHighContrastBlack{kBlack, kWhite, kBlack, kYellow, true};
constexpr SystemColours kHighContrastWhite{kWhite, kBlack, kWhite, kBlack, true};

const ColourCase kColourCases[] = {
    {"light caption keeps black", Kind::Label, kOrange, kLight, {kOrange, kBlack}},
    {"light girl keeps black", Kind::Option, kRed, kLight, {kRed, kBlack}},
    {"light boy keeps black", Kind::Option, kBlue, kLight, {kBlue, kBlack}},
    {"light frame keeps black", Kind::Frame, kOrange, kLight, {kOrange, kBlack}},
    {"dark caption turns black", Kind::Label, kOrange, kDark, {kOrange, kBlack}},
    {"dark girl turns black", Kind::Option, kRed, kDark, {kRed, kBlack}},
    {"dark boy turns black", Kind::Option, kBlue, kDark, {kBlue, kBlack}},
    {"dark frame turns black", Kind::Frame, kOrange, kDark, {kOrange, kBlack}},
    {"readable system text is kept", Kind::Label, kOrange, {kWhite, kNavy, kGrey, kNavy, false}, {kOrange, kNavy}},
    {"unreadable yellow gives way", Kind::Option, kBlue, {kBlack, kYellow, kBlack, kYellow, false}, {kBlue, kBlack}},
    {"black on a dark fill gives white", Kind::Label, kNavy, kLight, {kNavy, kWhite}},
    {"button text decides for options", Kind::Option, kRed, {kWhite, kWhite, kGrey, kBlack, false}, {kRed, kBlack}},
    {"window text decides for labels", Kind::Label, kOrange, {kWhite, kBlack, kGrey, kWhite, false}, {kOrange, kBlack}},
    {"high contrast black: label", Kind::Label, kOrange, kHighContrastBlack, {kBlack, kWhite}},
    {"high contrast black: frame", Kind::Frame, kOrange, kHighContrastBlack, {kBlack, kWhite}},
    {"high contrast black: option", Kind::Option, kRed, kHighContrastBlack, {kBlack, kYellow}},
    {"high contrast white: option", Kind::Option, kBlue, kHighContrastWhite, {kWhite, kBlack}},
    {"high contrast white: label", Kind::Label, kOrange, kHighContrastWhite, {kWhite, kBlack}},
};

TEST(ColoursOf, FollowsTheSchemeAndStaysReadable) {
    for (const ColourCase& c : kColourCases) {
        const Colours got = coloursOf(c.kind, c.fill, c.system);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_GE(contrastRatio(got.background, got.text), 4.5) << c.name;
    }
}

// The outline between what it touches: one colour where one stands out from
// both sides, two where none does, each at 3:1 from its own side.
TEST(FocusCueBetween, StandsOutFromBothSides) {
    struct Case {
        const char* name;
        std::vector<Rgb> outside, inside;
        bool oneColour;
    };
    const Rgb lightFrameLine{148, 148, 197}, darkBase{61, 61, 61}, cyan{26, 235, 255};
    const Case cases[] = {
        {"an option on its frame", {kOrange}, {kRed}, true},
        {"a list on a light desktop", {lightFrameLine}, {kWhite}, true},
        {"high contrast black", {kBlack}, {kBlack}, true},
        {"black beside cyan", {kBlack}, {cyan}, true},
        {"a light frame line round a dark list", {lightFrameLine}, {darkBase}, false},
    };
    for (const Case& c : cases) {
        const FocusCue cue = focusCueBetween(c.outside, c.inside);
        EXPECT_EQ(cue.outer == cue.inner, c.oneColour) << c.name;
        for (Rgb o : c.outside) EXPECT_GE(contrastRatio(cue.outer, o), 3.0) << c.name;
        for (Rgb i : c.inside) EXPECT_GE(contrastRatio(cue.inner, i), 3.0) << c.name;
    }
    // Where black or white serves, it is the one taken.
    EXPECT_EQ(focusCueBetween(std::vector<Rgb>{kOrange}, std::vector<Rgb>{kRed}).outer, kBlack);
    EXPECT_EQ(focusCueBetween(std::vector<Rgb>{kBlack}, std::vector<Rgb>{kNavy}).outer, kWhite);
}

}  // namespace
}  // namespace antropo::layout
