/*
 * Keeps the main window as one constant table of controls and answers questions about it: which
 * control an array and index name, what follows what under Tab, which controls share the arrow
 * keys, and which control shows which part of the form. The answers are references and pointers
 * into that table, so a control is known by its address and a copy of one won't do. The Tab order
 * and the form's parts are worked out from the table on first use and kept from then on.
 */
#include "window_layout.h"

#include <stdexcept>


#ifndef ANTROPO_PUBLISHER_URL
// Used unless the build defines its own; it has to be a string, since publisherUrl() returns it as
// a view.
#define ANTROPO_PUBLISHER_URL "https://www.example.org"
#endif

namespace antropo::layout {
namespace {

constexpr Rgb kWindowBack{192, 192, 255};
constexpr Rgb kCaptionBack{255, 192, 128};
constexpr Rgb kGirlBack{255, 0, 0};
constexpr Rgb kBoyBack{128, 128, 255};

// In twips: 6915 by 5280 is 461 by 352 pixels at 96 dpi.
constexpr Window kWindow{6915, 5280, kWindowBack, "Times New Roman", 12, 400, 204,
                         "Физкултура - антропологични данни"};

// The pieces join into one string, so a piece without CR LF runs on into the next and needs its
// closing blank to keep the words apart.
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

// The options' names said alone: the frame's word, then the option's.
constexpr std::string_view kWeightGirl = "Тегло: Момиче";
constexpr std::string_view kWeightBoy = "Тегло: Момче";
constexpr std::string_view kHeightGirl = "Ръст: Момиче";
constexpr std::string_view kHeightBoy = "Ръст: Момче";

constexpr std::string_view kHeading = "Физическо равитие - ръст и тегло";
constexpr std::string_view kTextName = "Антропология";

using A = Array;
using C = Column;
using M = Measure;
using S = Sex;
// Taken from the form's own terms, so a caption and the column it names share one word.
constexpr std::string_view kAge = wordOf(C::Age);
constexpr std::string_view kWeight = wordOf(C::Weight);
constexpr std::string_view kHeight = wordOf(C::Height);
// The order of rows matters: an option that joins a group must come straight after its partner.
// The count must match the rows as well, since a spare slot would be zero-filled, read as
// Label1(0) and be taken by parts() for the heading.
constexpr std::array<Control, 14> kControls{{
    {A::Label1, 0, {}, {960, 0, 4575, 375}, kHeading, kCaptionBack, kHeading, kHeading},
    {A::Frame1, 0, {}, {120, 480, 2895, 615}, kWeightFrame, kCaptionBack, kWeight, kWeight, {}, M::Weight},
    {A::Option1, 0, A::Frame1, {120, 240, 1215, 285}, "Момиче", kGirlBack, "Момиче", kWeightGirl, {}, M::Weight,
     S::Girl},
    {A::Option1, 1, A::Frame1, {1680, 240, 1095, 285}, "Момче", kBoyBack, "Момче", kWeightBoy, {}, M::Weight, S::Boy,
     true},
    {A::Frame2, 0, {}, {3240, 480, 2895, 615}, kHeightFrame, kCaptionBack, kHeight, kHeight, {}, M::Height},
    {A::Option2, 0, A::Frame2, {0, 240, 1215, 285}, "Момиче", kGirlBack, "Момиче", kHeightGirl, {}, M::Height,
     S::Girl},
    {A::Option2, 1, A::Frame2, {1680, 240, 1095, 285}, "Момче", kBoyBack, "Момче", kHeightBoy, {}, M::Height, S::Boy,
     true},
    {A::Label1, 1, {}, {120, 1200, 1335, 375}, kAge, kCaptionBack, kAge, kAge, C::Age},
    {A::Label1, 2, {}, {1800, 1200, 1335, 375}, kWeight, kCaptionBack, kWeight, kWeight, C::Weight},
    {A::Label1, 3, {}, {3360, 1200, 1335, 375}, kHeight, kCaptionBack, kHeight, kHeight, C::Height},
    {A::List1, 0, {}, {120, 1560, 1335, 1200}, "", {}, kAge, kAge, C::Age},
    {A::List1, 1, {}, {1800, 1560, 1335, 1200}, "", {}, kWeight, kWeight, C::Weight},
    {A::List1, 2, {}, {3360, 1560, 1335, 1200}, "", {}, kHeight, kHeight, C::Height},
    {A::Text1, 0, {}, {120, 3120, 6735, 1815}, kText, {}, kTextName, kTextName},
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

// A pair that isn't in the table throws: List1 with index 3 gives "no control 5(3)", the array
// shown as its number in the enum.
const Control& control(Array array, std::int16_t index) {
    for (const Control& c : kControls)
        if (c.array == array && c.index == index) return c;
    throw std::out_of_range("no control " + std::to_string(static_cast<int>(array)) + "(" +
                            std::to_string(index) + ")");
}

// Pointer subtraction, defined only for an element of kControls itself; Option1(1) gives 3.
std::size_t slotOf(const Control& c) { return static_cast<std::size_t>(&c - kControls.data()); }

// Not the table's order: the text box is the last row there and the first stop here.
const std::array<const Control*, 8>& focusOrder() {
    static const std::array<const Control*, 8> order{
        &control(A::Text1, 0),   &control(A::Option1, 0), &control(A::Option1, 1),
        &control(A::Option2, 0), &control(A::Option2, 1), &control(A::List1, 0),
        &control(A::List1, 1),   &control(A::List1, 2)};
    return order;
}

std::vector<const Control*> groupOf(const Control& c) {
    // Back to the row that starts the group, then forward while rows join it. From Option1(1),
    // slot 3, this steps back to 2 and gathers 2 and 3, stopping at Frame2, so either partner
    // yields the same group.
    std::size_t first = slotOf(c);
    while (first > 0 && kControls[first].joinsPreviousGroup) --first;
    std::vector<const Control*> group{&kControls[first]};
    for (std::size_t slot = first + 1; slot < kControls.size() && kControls[slot].joinsPreviousGroup; ++slot)
        group.push_back(&kControls[slot]);
    return group;
}

const Control* captionOf(const Control& list) {
    // The kind is tested first because only then is the column sure to be set.
    if (kindOf(list.array) != Kind::List) return nullptr;
    return parts().columns[*list.column].caption;
}

std::optional<std::size_t> focusPosition(const Control& c) {
    const auto& order = focusOrder();
    // Compares addresses, not contents.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == &c) return i;
    return std::nullopt;
}

// Sorts the rows by kind in one pass. The optionals are read unchecked, so a frame's row must
// carry its measure, an option's its measure and sex, and a list's its column.
const FormParts& parts() {
    static const FormParts all = [] {
        FormParts p{};
        for (const Control& c : kControls) {
            switch (kindOf(c.array)) {
                case Kind::Label:
                    // A label without a column is the heading; if several had none, the last would
                    // win.
                    if (c.column) p.columns[*c.column].caption = &c;
                    else p.heading = &c;
                    break;
                case Kind::Frame: p.switches[*c.measure].frame = &c; break;
                case Kind::Option: p.switches[*c.measure].options[*c.sex] = &c; break;
                case Kind::List: p.columns[*c.column].list = &c; break;
                case Kind::Text: p.text = &c; break;
            }
        }
        return p;
    }();
    return all;
}

std::string controlName(const Control& c) {
    // In the order of the Array enum, whose value is the index here.
    static constexpr std::array<std::string_view, 7> names{"Label1",  "Frame1",  "Frame2", "Option1",
                                                           "Option2", "List1",   "Text1"};
    std::string name(names[static_cast<std::size_t>(c.array)]);
    // Frames go without an index: "Frame1", but "Option1(1)".
    if (kindOf(c.array) == Kind::Frame) return name;
    return name + "(" + std::to_string(c.index) + ")";
}

std::string_view explanatoryText() { return kText; }

}  // namespace antropo::layout
