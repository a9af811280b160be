#include "window_layout.h"

#include <stdexcept>

#include "form_view.h"

#ifndef ANTROPO_PUBLISHER_URL
#define ANTROPO_PUBLISHER_URL "https://www.example.org"
#endif

namespace antropo::layout {
namespace {

constexpr Rgb kWindowBack{192, 192, 255};
constexpr Rgb kCaptionBack{255, 192, 128};
constexpr Rgb kGirlBack{255, 0, 0};
constexpr Rgb kBoyBack{128, 128, 255};

constexpr Window kWindow{6915, 5280, kWindowBack, "Times New Roman", 12, 400, 204,
                         "Физкултура - антропологични данни"};

constexpr std::string_view kText =
    "Антропологията ( гръцки произход) е често много общо определяна като наука за човека.\r\n"
    "Изучаването на човешката природа е свързано с физическата му характеристика като живо "
    "създание, както и небиологическата му характеристика - култура.\r\n"
    "Да се онагледи междупредметна връзка между Физическо възпитание и Информатика като се "
    "състави проект, чрез който се представят усреднените статистически данни при развитието "
    "на дете.\r\n"
    "Данните да се представят като изменение по: години (възраст), пол (момче, момиче), ръст и "
    "тегло\r\n"
    "Проектът да използва набори от радиобутони за избор на пол и данни за ръст и тегло. В "
    "списъчни полета да се въведат предварително антропологичните данни.\r\n"
    "Изборът на ред от произволно списъчно поле да показва автоматично свързаната информацията "
    "от останалите ссписъчни полета.\r\n"
    "Прочете допълнително информация за физическото равитие на човек.\r\n";

// The frame captions carry their blanks: they centre the word on the frame's edge.
constexpr std::string_view kWeightFrame = "                   Тегло               ";
constexpr std::string_view kHeightFrame = "                   Ръст                ";

using A = Array;
constexpr std::array<Control, 14> kControls{{
    {A::Label1, 0, {}, {960, 0, 4575, 375}, "Физическо равитие - ръст и тегло", kCaptionBack,
     "Физическо равитие - ръст и тегло"},
    {A::Frame1, 0, {}, {120, 480, 2895, 615}, kWeightFrame, kCaptionBack, kColumnWords[1]},
    {A::Option1, 0, A::Frame1, {120, 240, 1215, 285}, "Момиче", kGirlBack, "Момиче"},
    {A::Option1, 1, A::Frame1, {1680, 240, 1095, 285}, "Момче", kBoyBack, "Момче", -1, true},
    {A::Frame2, 0, {}, {3240, 480, 2895, 615}, kHeightFrame, kCaptionBack, kColumnWords[2]},
    {A::Option2, 0, A::Frame2, {0, 240, 1215, 285}, "Момиче", kGirlBack, "Момиче"},
    {A::Option2, 1, A::Frame2, {1680, 240, 1095, 285}, "Момче", kBoyBack, "Момче", -1, true},
    {A::Label1, 1, {}, {120, 1200, 1335, 375}, kColumnWords[0], kCaptionBack, kColumnWords[0], 0},
    {A::Label1, 2, {}, {1800, 1200, 1335, 375}, kColumnWords[1], kCaptionBack, kColumnWords[1], 1},
    {A::Label1, 3, {}, {3360, 1200, 1335, 375}, kColumnWords[2], kCaptionBack, kColumnWords[2], 2},
    {A::List1, 0, {}, {120, 1560, 1335, 1200}, "", {}, kColumnWords[0]},
    {A::List1, 1, {}, {1800, 1560, 1335, 1200}, "", {}, kColumnWords[1]},
    {A::List1, 2, {}, {3360, 1560, 1335, 1200}, "", {}, kColumnWords[2]},
    {A::Text1, 0, {}, {120, 3120, 6735, 1815}, kText, {}, "Антропология"},
}};

}  // namespace

const Window& window() { return kWindow; }
std::string_view publisherUrl() { return ANTROPO_PUBLISHER_URL; }

std::string windowCaption() {
    std::string caption(publisherUrl());
    caption += ' ';
    caption += kWindow.title;
    return caption;
}

const std::array<Control, 14>& controls() { return kControls; }

const Control& control(Array array, std::int16_t index) {
    for (const Control& c : kControls)
        if (c.array == array && c.index == index) return c;
    throw std::out_of_range("no control " + std::to_string(static_cast<int>(array)) + "(" +
                            std::to_string(index) + ")");
}

std::size_t slotOf(const Control& c) { return static_cast<std::size_t>(&c - kControls.data()); }

const std::array<const Control*, 8>& focusOrder() {
    static const std::array<const Control*, 8> order{
        &control(A::Text1, 0),   &control(A::Option1, 0), &control(A::Option1, 1),
        &control(A::Option2, 0), &control(A::Option2, 1), &control(A::List1, 0),
        &control(A::List1, 1),   &control(A::List1, 2)};
    return order;
}

std::vector<const Control*> groupOf(const Control& c) {
    std::size_t first = slotOf(c);
    while (first > 0 && kControls[first].joinsPreviousGroup) --first;
    std::vector<const Control*> group{&kControls[first]};
    for (std::size_t slot = first + 1; slot < kControls.size() && kControls[slot].joinsPreviousGroup; ++slot)
        group.push_back(&kControls[slot]);
    return group;
}

const Control* captionOf(const Control& list) {
    if (list.array != A::List1) return nullptr;
    for (const Control& c : kControls)
        if (c.captions == list.index) return &c;
    return nullptr;
}

std::string controlName(const Control& c) {
    static constexpr std::array<std::string_view, 7> names{"Label1",  "Frame1",  "Frame2", "Option1",
                                                           "Option2", "List1",   "Text1"};
    std::string name(names[static_cast<std::size_t>(c.array)]);
    if (kindOf(c.array) == Kind::Frame) return name;
    return name + "(" + std::to_string(c.index) + ")";
}

std::string_view explanatoryText() { return kText; }

}  // namespace antropo::layout
