#pragma once

// What the window must show, written out here and nowhere read from the
// program: a wrong value in the program must not be wrong on both sides.
// Every suite compares with it: the core's, the Qt window's, the Windows
// window's, the accessibility suites' and the page's (through the JSON the build writes).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace antropo::expected {

using Rows = std::array<std::string_view, 6>;

inline constexpr Rows kAges{"2", "3", "4", "5", "6", "7"};
// By sex: girls, then boys.
inline constexpr std::array<Rows, 2> kWeights{{
    {"11.8", "13.5", "16.4", "18", "20.4", "23"},
    {"12.4", "14.1", "17", "18.5", "20.6", "23.3"},
}};
inline constexpr std::array<Rows, 2> kHeights{{
    {"84.8", "92.8", "101", "107.3", "113.5", "121.4"},
    {"86", "94.1", "102.1", "108.1", "114.1", "121.3"},
}};

inline constexpr std::array<std::string_view, 7> kParagraphs{
    "Антропологията ( гръцки произход) е често много общо определяна като наука за човека.",
    "Изучаването на човешката природа е свързано с физическата му характеристика като живо създание, както и небиологическата му характеристика - култура.",
    "Да се онагледи междупредметна връзка между Физическо възпитание и Информатика като се състави проект, чрез който се представят усреднените статистически данни при развитието на дете.",
    "Данните да се представят като изменение по: години (възраст), пол (момче, момиче), ръст и тегло",
    "Проектът да използва набори от радиобутони за избор на пол и данни за ръст и тегло. В списъчни полета да се въведат предварително антропологичните данни.",
    "Изборът на ред от произволно списъчно поле да показва автоматично свързаната информацията от останалите ссписъчни полета.",
    "Прочете допълнително информация за физическото равитие на човек.",};

// The paragraphs as the program holds them: each ends in CR LF.
inline std::string explanatoryText() {
    std::string text;
    for (std::string_view paragraph : kParagraphs) {
        text += paragraph;
        text += "\r\n";
    }
    return text;
}

inline constexpr std::string_view kTitle = "Физкултура - антропологични данни";
inline constexpr std::string_view kHeading = "Физическо равитие - ръст и тегло";
inline constexpr std::array<std::string_view, 3> kColumnCaptions{"Възраст", "Тегло", "Ръст"};
inline constexpr std::string_view kGirl = "Момиче";
inline constexpr std::string_view kBoy = "Момче";
// The frame captions with their blanks, 39 characters each.
inline constexpr std::string_view kWeightFrame = "                   Тегло               ";
inline constexpr std::string_view kHeightFrame = "                   Ръст                ";
inline constexpr std::string_view kTextName = "Антропология";

// The answer a screen reader hears for a row: each column's caption with its
// value, and whose values the weight and the height are.
inline constexpr std::array<std::string_view, 2> kSexWords{"момиче", "момче"};
inline std::string answer(std::size_t row, std::size_t weightSex, std::size_t heightSex) {
    std::string said = "Възраст ";
    said += kAges.at(row);
    said += ", Тегло ";
    said += kWeights.at(weightSex).at(row);
    said += " (";
    said += kSexWords.at(weightSex);
    said += "), Ръст ";
    said += kHeights.at(heightSex).at(row);
    said += " (";
    said += kSexWords.at(heightSex);
    said += ")";
    return said;
}

// The Windows options' accessible names: their word with their frame's,
// by frame (weight, height), then girl and boy.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kOptionNames{{
    {"Тегло: Момиче", "Тегло: Момче"},
    {"Ръст: Момиче", "Ръст: Момче"},
}};

// Every control's place in the window's client area, in twips (15 to a
// pixel at 96 dpi), by the name the controls are known by; the options'
// places are their frames' plus their own within the frame.
struct Place {
    std::string_view name;
    int left, top, width, height;
};
inline constexpr std::array<Place, 14> kPlaces{{
    {"Label1(0)", 960, 0, 4575, 375},    {"Frame1", 120, 480, 2895, 615},     {"Option1(0)", 240, 720, 1215, 285},
    {"Option1(1)", 1800, 720, 1095, 285}, {"Frame2", 3240, 480, 2895, 615},   {"Option2(0)", 3240, 720, 1215, 285},
    {"Option2(1)", 4920, 720, 1095, 285}, {"Label1(1)", 120, 1200, 1335, 375}, {"Label1(2)", 1800, 1200, 1335, 375},
    {"Label1(3)", 3360, 1200, 1335, 375}, {"List1(0)", 120, 1560, 1335, 1200}, {"List1(1)", 1800, 1560, 1335, 1200},
    {"List1(2)", 3360, 1560, 1335, 1200}, {"Text1(0)", 120, 3120, 6735, 1815},
}};

// The client area, in twips; 461 x 352 pixels at 96 dpi.
inline constexpr int kClientWidth = 6915;
inline constexpr int kClientHeight = 5280;
inline constexpr int kTwipsPerPixel = 15;  // at 96 dpi

// Where the caret blinks when the window opens with the text box focused, in
// pixels of the client area at 96 dpi: the text box's first character cell,
// wide and tall enough for the caret of either front end (Qt's and the
// Windows edit control's), which pictures of the window leave out.
struct Cell {
    int left, top, right, bottom;  // inclusive
};
inline constexpr Cell kCaretCell{11, 211, 24, 234};

// Where the window draws its own title bar (on a Wayland compositor that
// draws none): a strip this tall above the client area, as wide as the
// window, with the window's title and one button, close, a square at its
// right end, as far from the strip's top, bottom and right edge; in pixels at
// 96 dpi.
inline constexpr int kTitleStripHeight = 24;
inline constexpr int kCloseButtonSize = 20;
inline constexpr int kCloseButtonMargin = 2;
inline constexpr std::string_view kCloseName = "Затвори";

struct Colour {
    std::uint8_t red, green, blue;
};
inline constexpr Colour kWindowColour{192, 192, 255};
inline constexpr Colour kCaptionColour{255, 192, 128};
inline constexpr Colour kGirlColour{255, 0, 0};
inline constexpr Colour kBoyColour{128, 128, 255};

inline constexpr std::string_view kFontFamily = "Times New Roman";
inline constexpr int kFontPoints = 12;
inline constexpr int kFontWeight = 400;
inline constexpr int kFontCharset = 204;  // Cyrillic

}  // namespace antropo::expected
