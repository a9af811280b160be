/*
 * Checks the contrast formula, the choice of background and text colours, and the choice of focus
 * ring colours against tables of fixed cases. The contrast test comes first because the other two
 * measure their results with the same contrastRatio, so a fault there would distort them as well.
 * The caption and option fills come from the shared expected values, while the ratios are literal
 * numbers. Changing one of those colours therefore means working out its ratios again.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// A colour's ratios with black and with white multiply to 21, which checks a new row quickly: red
// gives 5.25 * 4.00 = 21. The first two cases swap the colours to show that their order does not
// matter, and orange on itself gives the lowest ratio, 1.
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
    // The figures are rounded to two decimals, hence the tolerance of 0.01.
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
// White text reads on orange at 1.60, on red at 4.00 and on blue at 3.26, all below 4.5, so each
// dark case must turn to black.
constexpr SystemColours kDark{{42, 42, 42}, kWhite, {49, 49, 49}, kWhite, false};
// The second and fourth colours differ here, white and yellow, so the label and option cases show
// which of them was taken.
constexpr SystemColours kHighContrastBlack{kBlack, kWhite, kBlack, kYellow, true};
constexpr SystemColours kHighContrastWhite{kWhite, kBlack, kWhite, kBlack, true};

// In the ordinary schemes the fill stays and the system text is kept if it reads at 4.5 or more.
// Navy on orange reaches about 10 and is kept; yellow on blue reaches only about 3 and gives way
// to black. Black on navy is about 1.3, so there white is taken. With the last flag true, the fill
// is dropped and the scheme's own pair is expected.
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
        // Holds the table itself to WCAG's 4.5:1 for normal text: an expected pair below it fails
        // even when the function returns that pair.
        EXPECT_GE(contrastRatio(got.background, got.text), 4.5) << c.name;
    }
}

// The focus outline under each scheme the front ends are tried in, from the
// colours it touches there on each side (and, where it is drawn over a
// border that shows without the focus, that border): one colour or two, and
// the least contrast each ring reaches with its side, as WCAG's formula
// gives it for the best grey there is (figures worked out by hand).
TEST(FocusCue, StandsOutFromWhatItTouchesUnderEveryScheme) {
    const Rgb kWindow = rgb(expected::kWindowColour);
    const Rgb frameLine{148, 148, 197}, darkFrameLine{122, 122, 155}, paleFrameLine{136, 136, 180};
    const Rgb darkerFrameLine{119, 119, 152}, highContrastFrameLine{97, 97, 129};
    const Rgb darkBase{61, 61, 61}, offWhite{245, 245, 245}, border{174, 174, 174};
    const Rgb highlight{48, 150, 250}, cyan{26, 235, 255};
    // The rows are filled by position, so the order of the members matters. The two change figures
    // may be left out when nothing is covered; they then stay 0.
    struct Case {
        const char* name;
        std::vector<Rgb> outside, inside;
        std::vector<Rgb> coversOutside = {}, coversInside = {};
        bool oneColour;
        double outer, inner;                      // the least contrast with each side, at least
        double outerChange = 0, innerChange = 0;  // with what each ring covers, at least
    };
    // In the first case black reads at 7.30 on the frame line and at 21 on the white list, so one
    // colour serves both sides. Over the grey border neither black nor white can serve, with black
    // outside and near-white inside; a grey with a luminance near 0.157 gives about 3.14 on black
    // and 3.01 on the border.
    const Case cases[] = {
        {"default: a list in its frame line", {kWindow, frameLine}, {kWhite}, {}, {}, true, 7.30, 21.0},
        {"default: a list under its caption, over its border", {kWindow, kOrange}, {kWhite, highlight}, {border},
         {kWhite}, true, 12.22, 6.86, 9.46, 21.0},
        {"default: the girl's option on its frame", {kOrange, kWindow}, {kRed}, {kRed}, {kRed}, true, 12.22, 5.25,
         5.25, 5.25},
        {"default: the boy's option", {kOrange, kWindow}, {kBlue}, {}, {}, true, 12.22, 6.45},
        {"dark: a dark list in a light frame line", {kWindow, darkFrameLine, paleFrameLine}, {darkBase}, {}, {},
         false, 5.08, 10.86},
        {"qt6ct darker: a dark list in its frame line", {kWindow, frameLine, darkerFrameLine}, {darkBase}, {}, {},
         false, 4.87, 10.86},
        {"high contrast black: a black list", {kWindow, highContrastFrameLine}, {kBlack}, {}, {}, false, 3.53, 21.0},
        {"high contrast white: a white list", {kWindow, frameLine}, {kWhite}, {}, {}, true, 7.30, 21.0},
        {"Windows high contrast black: a list and its highlight", {kBlack}, {kBlack, highlight}, {kBlack}, {kBlack},
         true, 21.0, 3.05, 21.0, 21.0},
        {"Windows high contrast white: a list and its highlight", {kWhite}, {kWhite, highlight}, {kWhite}, {kWhite},
         true, 21.0, 6.86, 21.0, 21.0},
        {"a black scheme: the text box over a grey border", {kBlack}, {offWhite}, {border}, {kWhite}, true, 3.14,
         3.14, 3.01, 3.01},
        // A grey between them would read at 3:1 on both, but each ring reads better alone.
        {"black beside cyan", {kBlack}, {cyan}, {}, {}, false, 21.0, 14.37},
    };
    // Starts from 21, the highest ratio there is, so an empty side passes whatever is asked of it.
    auto least = [](Rgb cue, const std::vector<Rgb>& side) {
        double ratio = 21.0;
        for (Rgb c : side) ratio = std::min(ratio, contrastRatio(cue, c));
        return ratio;
    };
    for (const Case& c : cases) {
        const FocusCue cue = focusCue({c.outside, c.coversOutside}, {c.inside, c.coversInside});
        // Equal rings count as one colour; the flag fails a needless second colour as well as a
        // missing one.
        EXPECT_EQ(cue.outer == cue.inner, c.oneColour) << c.name;
        // The floor of 3.0 holds even if a row lists a lower figure, and 0.01 allows for rounding.
        EXPECT_GE(least(cue.outer, c.outside), std::max(c.outer, 3.0) - 0.01) << c.name << ": the outer ring";
        EXPECT_GE(least(cue.inner, c.inside), std::max(c.inner, 3.0) - 0.01) << c.name << ": the inner ring";
        // No floor of 3.0 here: what a ring covers is held only to the row's own figure.
        EXPECT_GE(least(cue.outer, c.coversOutside), c.outerChange - 0.01) << c.name << ": the outer ring's change";
        EXPECT_GE(least(cue.inner, c.coversInside), c.innerChange - 0.01) << c.name << ": the inner ring's change";
    }
    // Where black or white serves, it is the one taken.
    const std::vector<Rgb> orange{kOrange}, red{kRed}, black{kBlack}, navy{kNavy};
    // Black reads at 13.10 on orange and 5.25 on red, where white manages only 1.60 and 4.00.
    EXPECT_EQ(focusCue({orange}, {red}), (FocusCue{kBlack, kBlack}));
    // White reads at 21 on black and about 16 on navy, where black would vanish.
    EXPECT_EQ(focusCue({black}, {navy}), (FocusCue{kWhite, kWhite}));
}

}  // namespace
}  // namespace antropo::layout
