#include <gtest/gtest.h>

#include <set>

#include "window_layout.h"

namespace antropo::layout {
namespace {

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
    return count;
}

TEST(WindowLayout, ExplanatoryTextIsSevenCrLfParagraphs) {
    const std::string_view text = explanatoryText();
    EXPECT_EQ(characters(text), 863u);
    std::size_t paragraphs = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 7u);
    EXPECT_TRUE(text.ends_with("на човек.\r\n"));
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "no bare line feeds";
}

TEST(WindowLayout, FrameCaptionsAreThirtyNineCharactersWithTheirBlanks) {
    EXPECT_EQ(control(Array::Frame1, 0).text, std::string(19, ' ') + "Тегло" + std::string(15, ' '));
    EXPECT_EQ(control(Array::Frame2, 0).text, std::string(19, ' ') + "Ръст" + std::string(16, ' '));
    EXPECT_EQ(characters(control(Array::Frame1, 0).text), 39u);
    EXPECT_EQ(characters(control(Array::Frame2, 0).text), 39u);
}

TEST(WindowLayout, EveryControlIsDescribedOnceAndOptionsSitInTheirFrames) {
    std::set<std::string> names;
    for (const Control& c : controls()) {
        EXPECT_TRUE(names.insert(controlName(c)).second) << controlName(c);
        const bool isOption = kindOf(c.array) == Kind::Option;
        EXPECT_EQ(c.container.has_value(), isOption) << controlName(c);
        if (isOption) {
            EXPECT_EQ(*c.container, c.array == Array::Option1 ? Array::Frame1 : Array::Frame2);
        }
    }
    EXPECT_EQ(names.size(), 14u);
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
