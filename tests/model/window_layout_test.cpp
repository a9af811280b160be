/*
 * Checks the window's layout data against separately kept expected values: its texts, fonts,
 * colours, control names, frames, focus order and caption. The tests read that data through the
 * layout's accessor functions and build no widget, so they run without a display. None changes
 * anything another test reads, so they may run in any order. Lengths are taken in characters, not
 * bytes, through one small helper, and failures inside loops name the control concerned.
 */
#include <gtest/gtest.h>

#include <set>

#include "expected_values.h"
#include "window_layout.h"

namespace antropo::layout {
namespace {

// Counts code points by skipping UTF-8 continuation bytes, whose top two bits are 10. "Тя" is the
// four bytes D0 A2 D1 8F; A2 and 8F masked with C0 give 80 and are left out, so the result is 2.
// Empty text gives 0. The input must be well-formed UTF-8, as nothing is validated here.
std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
    return count;
}

TEST(WindowLayout, ExplanatoryTextIsSevenCrLfParagraphs) {
    const std::string_view text = explanatoryText();
    EXPECT_EQ(text, expected::explanatoryText());
    EXPECT_EQ(characters(text), 863u);
    std::size_t paragraphs = 0;
    // Counts line ends, not the stretches between them, so the last paragraph needs its own CR LF
    // to be counted. Going on from at + 2 steps over the pair just found: "a\r\nb\r\n" matches at
    // 1 and at 4 and gives 2.
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 7u);
    EXPECT_TRUE(text.ends_with("на човек.\r\n"));
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare line feeds";
}

TEST(WindowLayout, FontIsTimesNewRomanTwelvePointCyrillic) {
    EXPECT_EQ(window().fontFamily, expected::kFontFamily);
    EXPECT_EQ(window().fontPoints, expected::kFontPoints);
    EXPECT_EQ(window().fontWeight, expected::kFontWeight);
    EXPECT_EQ(window().fontCharset, expected::kFontCharset);
}

TEST(WindowLayout, CaptionsAndColoursAreTheDesignedOnes) {
    struct Case {
        Array array;
        std::int16_t index;
        std::string_view text;
        expected::Colour fill;
    };
    const Case cases[] = {
        {Array::Label1, 0, expected::kHeading, expected::kCaptionColour},
        {Array::Frame1, 0, expected::kWeightFrame, expected::kCaptionColour},
        {Array::Option1, 0, expected::kGirl, expected::kGirlColour},
        {Array::Option1, 1, expected::kBoy, expected::kBoyColour},
        {Array::Frame2, 0, expected::kHeightFrame, expected::kCaptionColour},
        {Array::Option2, 0, expected::kGirl, expected::kGirlColour},
        {Array::Option2, 1, expected::kBoy, expected::kBoyColour},
        {Array::Label1, 1, expected::kColumnCaptions[0], expected::kCaptionColour},
        {Array::Label1, 2, expected::kColumnCaptions[1], expected::kCaptionColour},
        {Array::Label1, 3, expected::kColumnCaptions[2], expected::kCaptionColour},
    };
    for (const Case& c : cases) {
        const Control& shown = control(c.array, c.index);
        EXPECT_EQ(shown.text, c.text) << controlName(shown);
        // An assertion and not an expectation, because the next line dereferences the optional: a
        // control without a background has to end the test here.
        ASSERT_TRUE(shown.background) << controlName(shown);
        EXPECT_EQ(*shown.background, (Rgb{c.fill.red, c.fill.green, c.fill.blue})) << controlName(shown);
    }
    const Rgb back{expected::kWindowColour.red, expected::kWindowColour.green, expected::kWindowColour.blue};
    EXPECT_EQ(window().background, back);
    EXPECT_EQ(window().title, expected::kTitle);
    EXPECT_EQ(control(Array::Text1, 0).accessibleName, expected::kTextName);
}

TEST(WindowLayout, FrameCaptionsAreThirtyNineCharactersWithTheirBlanks) {
    // The blanks that pad the caption count too, so trimming or re-spacing it fails here even
    // where the words stay the same.
    EXPECT_EQ(characters(control(Array::Frame1, 0).text), 39u);
    EXPECT_EQ(characters(control(Array::Frame2, 0).text), 39u);
}

TEST(WindowLayout, EveryControlIsDescribedOnceAndOptionsSitInTheirFrames) {
    std::set<std::string> names;
    for (const Control& c : controls()) {
        // A second control with the same name makes the insert report false. Together with the
        // final size of 14 this catches both a duplicate and a missing control.
        EXPECT_TRUE(names.insert(controlName(c)).second) << controlName(c);
        const bool isOption = kindOf(c.array) == Kind::Option;
        // A container is present for options and absent for every other kind, in both directions;
        // the dereference below relies on the first half.
        EXPECT_EQ(c.container.has_value(), isOption) << controlName(c);
        if (isOption) {
            EXPECT_EQ(*c.container, c.array == Array::Option1 ? Array::Frame1 : Array::Frame2);
        }
    }
    EXPECT_EQ(names.size(), 14u);
}

// Each part names the controls that show it, and what a reader calls them:
// an option said alone carries its frame's word.
TEST(WindowLayout, EachPartNamesItsControlsAndTheirSpokenNames) {
    const FormParts& p = parts();
    EXPECT_EQ(controlName(*p.heading), "Label1(0)");
    EXPECT_EQ(p.heading->text, expected::kHeading);
    EXPECT_EQ(controlName(*p.text), "Text1(0)");
    EXPECT_EQ(p.text->spokenName, expected::kTextName);
    const char* const frames[] = {"Frame1", "Frame2"};
    const char* const options[] = {"Option1", "Option2"};
    // One index walks the measures, the frame names and the option names in step, so the order of
    // kMeasures matters: the first must be Frame1 with Option1, the second Frame2 with Option2.
    // With m = 1 and x = 1 the expected name is "Option2(1)".
    for (std::size_t m = 0; m < kMeasures.size(); ++m) {
        const SwitchPart& s = p.switches[kMeasures[m]];
        EXPECT_EQ(controlName(*s.frame), frames[m]);
        for (std::size_t x = 0; x < kSexes.size(); ++x) {
            const Control& option = *s.options[kSexes[x]];
            EXPECT_EQ(controlName(option), std::string(options[m]) + "(" + std::to_string(x) + ")");
            EXPECT_EQ(option.spokenName, expected::kOptionNames[m][x]) << controlName(option);
            EXPECT_EQ(option.accessibleName, x == 0 ? expected::kGirl : expected::kBoy) << controlName(option);
        }
    }
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const ColumnPart& column = p.columns[kColumns[c]];
        EXPECT_EQ(controlName(*column.list), "List1(" + std::to_string(c) + ")");
        // Label1(0) is the heading, so the captions run one ahead of their lists: List1(0) goes
        // with Label1(1), List1(2) with Label1(3).
        EXPECT_EQ(controlName(*column.caption), "Label1(" + std::to_string(c + 1) + ")");
        EXPECT_EQ(column.caption->text, expected::kColumnCaptions[c]);
        EXPECT_EQ(column.list->spokenName, expected::kColumnCaptions[c]);
        // Looked up from the list, the caption must be the very control the part holds, not merely
        // one with the same text.
        EXPECT_EQ(captionOf(*column.list), column.caption);
    }
}

TEST(WindowLayout, FocusStartsOnTheTextAndEndsOnTheHeightColumn) {
    const auto& order = focusOrder();
    EXPECT_EQ(controlName(*order.front()), "Text1(0)");
    EXPECT_EQ(controlName(*order[1]), "Option1(0)");
    EXPECT_EQ(controlName(*order.back()), "List1(2)");
}

TEST(WindowLayout, CaptionIsAddressBlankTitle) {
    EXPECT_EQ(windowCaption(), std::string(publisherUrl()) + " Физкултура - антропологични данни");
    EXPECT_EQ(window().clientWidth, 6915);
    EXPECT_EQ(window().clientHeight, 5280);
}

}  // namespace
}  // namespace antropo::layout
