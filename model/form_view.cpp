/*
 * Reads the handlers' columns and option pairs and copies them into one view that stands on its
 * own. viewOf takes the rows, selections and chosen sexes first, then checks that the columns
 * agree on a row before answerOf joins that row's texts. It only reads the form, so taking a view
 * raises no Click.
 */
#include "form_view.h"

#include "form_handlers.h"

namespace antropo {
namespace {

// The comma goes in only when text is already there, so the first part has none: "Възраст 3", then
// ", Тегло 14.1 (момче)".
void say(std::string& said, Column column, std::string_view value, std::optional<Sex> sex) {
    if (!said.empty()) said += ", ";
    said += wordOf(column);
    said += ' ';
    said += value;
    if (sex) {
        said += " (";
        said += wordOf(*sex);
        said += ')';
    }
}

}  // namespace

std::string answerOf(std::string_view age, std::string_view weight, std::optional<Sex> weightSex,
                     std::string_view height, std::optional<Sex> heightSex) {
    std::string said;
    say(said, Column::Age, age, std::nullopt);
    say(said, Column::Weight, weight, weightSex);
    say(said, Column::Height, height, heightSex);
    return said;
}

FormView viewOf(const FormHandlers& form) {
    FormView view;
    for (Column c : kColumns) {
        const ListColumn& column = form.List1(indexOf(c));
        view.columns[c] = {column.rows(), column.ListIndex()};
    }
    // selected() is -1 while neither option is on; sexOf maps that to nullopt, and the answer then
    // leaves the sex out.
    for (Measure m : kMeasures) view.chosen[m] = sexOf(form.optionsFor(m).selected());
    // Between handlers the three columns share one row; a column that has
    // none (or a row beyond another's end) gives no answer rather than a wrong one.
    const std::int16_t row = form.List1(kAgeColumn).ListIndex();
    // A row of -1 skips the loop; the count check inside it keeps the List(row) calls below from
    // throwing.
    bool linked = row >= 0;
    for (std::int16_t c = 0; linked && c < kColumnCount; ++c)
        linked = form.List1(c).ListIndex() == row && row < form.List1(c).ListCount();
    if (linked)
        view.answer = answerOf(form.List1(kAgeColumn).List(row), form.List1(kWeightColumn).List(row),
                               view.chosen[Measure::Weight], form.List1(kHeightColumn).List(row),
                               view.chosen[Measure::Height]);
    return view;
}

}  // namespace antropo
