// Writes tests/shared/expected_values.h out as JSON for the page's tests,
// which run in Python: one list of expected values, whatever reads them.
// Places and sizes stay in twips, as the header has them.
#include <cstdio>
#include <string>
#include <string_view>

#include "expected_values.h"
#include "walk.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

template <typename List>
std::string list(const List& items) {
    std::string out = "[";
    for (std::string_view item : items) out += (out.size() > 1 ? "," : "") + quoted(item);
    return out + "]";
}

std::string colour(antropo::expected::Colour c) {
    return "[" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "]";
}

namespace e = antropo::expected;

// The walk's words as the Python suites read them: "tab", "clickRow", "list", ...
const char* word(e::Key k) {
    static const char* const words[] = {"tab", "shiftTab", "up", "down", "left", "right", "home", "end"};
    return words[static_cast<int>(k)];
}
const char* word(e::Action::Do d) {
    static const char* const words[] = {"press", "clickRow", "tapRow", "clickOption", "tapOption"};
    return words[static_cast<int>(d)];
}
const char* word(e::Focus::On o) {
    static const char* const words[] = {"text", "option", "list"};
    return words[static_cast<int>(o)];
}
int number(auto value) { return static_cast<int>(value); }

std::string shows(const e::Shows& s) {
    const e::Focus& f = s.focus;
    return "{\"row\":" + std::to_string(s.row) + ",\"weight\":" + std::to_string(number(s.weight)) +
           ",\"height\":" + std::to_string(number(s.height)) + ",\"focus\":{\"on\":" + quoted(word(f.on)) +
           ",\"column\":" + std::to_string(number(f.column)) + ",\"frame\":" + std::to_string(number(f.frame)) +
           ",\"sex\":" + std::to_string(number(f.sex)) + "}}";
}

// Every step has both expectations, "after" for lists that stay on Left and
// Right and "afterWhereListsMove" for lists that move, the same where they agree.
std::string walk() {
    std::string out = "[";
    for (const e::Step& step : e::kWalk) {
        const e::Action& a = step.action;
        out += (out.size() > 1 ? "," : "") + std::string("{\"name\":") + quoted(step.name) +
               ",\"action\":{\"do\":" + quoted(word(a.what)) + ",\"key\":" + quoted(word(a.key)) +
               ",\"column\":" + std::to_string(number(a.column)) + ",\"row\":" + std::to_string(a.row) +
               ",\"frame\":" + std::to_string(number(a.frame)) + ",\"sex\":" + std::to_string(number(a.sex)) +
               "},\"after\":" + shows(step.after) +
               ",\"afterWhereListsMove\":" + shows(step.expected(e::SidewaysInAList::Moves)) + "}";
    }
    return out + "]";
}

}  // namespace

int main() {
    std::string answers = "[";
    for (std::size_t row = 0; row < e::kAges.size(); ++row)
        for (std::size_t w = 0; w < 2; ++w)
            for (std::size_t h = 0; h < 2; ++h)
                answers += (answers.size() > 1 ? "," : "") + quoted(e::answer(row, w, h));
    answers += "]";
    std::string places = "[";
    for (const e::Place& p : e::kPlaces)
        places += (places.size() > 1 ? "," : "") + std::string("{\"name\":") + quoted(p.name) +
                  ",\"left\":" + std::to_string(p.left) + ",\"top\":" + std::to_string(p.top) +
                  ",\"width\":" + std::to_string(p.width) + ",\"height\":" + std::to_string(p.height) + "}";
    places += "]";
    const e::Cell& caret = e::kCaretCell;
    std::printf(
        "{\"ages\":%s,\"weights\":[%s,%s],\"heights\":[%s,%s],\"paragraphs\":%s,\"title\":%s,\"heading\":%s,"
        "\"captions\":%s,\"girl\":%s,\"boy\":%s,\"weightFrame\":%s,\"heightFrame\":%s,\"textName\":%s,"
        "\"answers\":%s,\"windowColour\":%s,\"captionColour\":%s,\"girlColour\":%s,\"boyColour\":%s,"
        "\"fontFamily\":%s,\"fontPoints\":%d,\"fontWeight\":%d,\"places\":%s,\"clientWidth\":%d,"
        "\"clientHeight\":%d,\"twipsPerPixel\":%d,\"caretCell\":[%d,%d,%d,%d],\"titleStripHeight\":%d,"
        "\"closeButtonSize\":%d,\"closeButtonMargin\":%d,\"closeName\":%s,\"optionNames\":[%s,%s],"
        "\"startUp\":%s,\"walk\":%s}\n",
        list(e::kAges).c_str(), list(e::kWeights[0]).c_str(), list(e::kWeights[1]).c_str(),
        list(e::kHeights[0]).c_str(), list(e::kHeights[1]).c_str(), list(e::kParagraphs).c_str(),
        quoted(e::kTitle).c_str(), quoted(e::kHeading).c_str(), list(e::kColumnCaptions).c_str(),
        quoted(e::kGirl).c_str(), quoted(e::kBoy).c_str(), quoted(e::kWeightFrame).c_str(),
        quoted(e::kHeightFrame).c_str(), quoted(e::kTextName).c_str(), answers.c_str(),
        colour(e::kWindowColour).c_str(), colour(e::kCaptionColour).c_str(), colour(e::kGirlColour).c_str(),
        colour(e::kBoyColour).c_str(), quoted(e::kFontFamily).c_str(), e::kFontPoints, e::kFontWeight, places.c_str(),
        e::kClientWidth, e::kClientHeight, e::kTwipsPerPixel, caret.left, caret.top, caret.right, caret.bottom,
        e::kTitleStripHeight, e::kCloseButtonSize, e::kCloseButtonMargin, quoted(e::kCloseName).c_str(),
        list(e::kOptionNames[0]).c_str(), list(e::kOptionNames[1]).c_str(), shows(e::kStartUp).c_str(),
        walk().c_str());
}
