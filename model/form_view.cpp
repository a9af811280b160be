#include "form_view.h"

#include "reference_form.h"

namespace antropo {
namespace {

void say(std::string& said, std::size_t column, std::string_view value, std::int16_t sex) {
    if (!said.empty()) said += ", ";
    said += kColumnWords[column];
    said += ' ';
    said += value;
    if (sex == 0 || sex == 1) {
        said += " (";
        said += kSexWords[static_cast<std::size_t>(sex)];
        said += ')';
    }
}

}  // namespace

std::string answerOf(std::string_view age, std::string_view weight, std::int16_t weightSex,
                     std::string_view height, std::int16_t heightSex) {
    std::string said;
    say(said, kAgeColumn, age, -1);
    say(said, kWeightColumn, weight, weightSex);
    say(said, kHeightColumn, height, heightSex);
    return said;
}

FormView viewOf(const ReferenceForm& form) {
    FormView view;
    for (std::int16_t c = 0; c < kColumnCount; ++c) {
        const ListColumn& column = form.List1(c);
        view.columns[static_cast<std::size_t>(c)] = {column.rows(), column.ListIndex()};
    }
    view.chosen = {form.Option1().selected(), form.Option2().selected()};
    // Between handlers the three columns share one row; a column that has
    // none (or a row beyond another's end) gives no answer rather than a wrong one.
    const std::int16_t row = form.List1(kAgeColumn).ListIndex();
    bool linked = row >= 0;
    for (std::int16_t c = 0; linked && c < kColumnCount; ++c)
        linked = form.List1(c).ListIndex() == row && row < form.List1(c).ListCount();
    if (linked)
        view.answer = answerOf(form.List1(kAgeColumn).List(row), form.List1(kWeightColumn).List(row), view.chosen[0],
                               form.List1(kHeightColumn).List(row), view.chosen[1]);
    return view;
}

}  // namespace antropo
