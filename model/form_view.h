#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace antropo {

class ReferenceForm;

// The words of the answer: a column's caption before its value, and whose
// values a measure shows after it.
inline constexpr std::array<std::string_view, 3> kColumnWords{"Възраст", "Тегло", "Ръст"};
inline constexpr std::array<std::string_view, 2> kSexWords{"момиче", "момче"};

struct ColumnView {
    std::vector<std::string> rows;
    std::int16_t selected = -1;  // -1: no row selected
    friend bool operator==(const ColumnView&, const ColumnView&) = default;
};

// Everything a window shows of the form, in one piece, so that every window
// draws the same state and none works out what changed for itself.
struct FormView {
    std::array<ColumnView, 3> columns;  // by column index
    // The sex whose option is on, by switch (weight, height); -1 before start-up.
    std::array<std::int16_t, 2> chosen{-1, -1};
    // What the user came for, "Възраст 3, Тегло 14.1 (момче), Ръст 94.1
    // (момиче)"; empty while no row is selected. Every option and every
    // column's current row carries it, whatever has the focus.
    std::string answer;
    friend bool operator==(const FormView&, const FormView&) = default;
};

FormView viewOf(const ReferenceForm& form);

// The answer for one row's texts; a sex of -1 leaves its word out.
std::string answerOf(std::string_view age, std::string_view weight, std::int16_t weightSex,
                     std::string_view height, std::int16_t heightSex);

}  // namespace antropo
