#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form_terms.h"

namespace antropo {

class FormHandlers;

inline constexpr std::int16_t kNoRow = -1;

struct ColumnView {
    std::vector<std::string> rows;
    std::int16_t selected = kNoRow;
    friend bool operator==(const ColumnView&, const ColumnView&) = default;
};

// Everything a window shows of the form, in one piece, so that every window
// draws the same state and none works out what changed for itself.
struct FormView {
    ByKey<Column, ColumnView> columns;
    // The sex whose option is on, for each measure's switch; none before start-up.
    ByKey<Measure, std::optional<Sex>> chosen;
    // What the user came for, "Възраст 3, Тегло 14.1 (момче), Ръст 94.1
    // (момиче)"; empty while no row is selected. Every option and every
    // column's current row carries it, whatever has the focus.
    std::string answer;
    friend bool operator==(const FormView&, const FormView&) = default;
};

FormView viewOf(const FormHandlers& form);

// The answer for one row's texts; a measure with no sex chosen leaves its word out.
std::string answerOf(std::string_view age, std::string_view weight, std::optional<Sex> weightSex,
                     std::string_view height, std::optional<Sex> heightSex);

}  // namespace antropo
