/*
 * Passes each user action to the handlers, whose nested Clicks finish before the call returns, and
 * only then sends the observer one view of the settled state.
 */
#include "reference_form.h"

namespace antropo {

void ReferenceForm::start() {
    handlers_.Load();
    notifyChanged();
}

void ReferenceForm::chooseRow(Column column, std::int16_t row) {
    ListColumn& target = handlers_.List1(indexOf(column));
    // With a row already selected, -1 is not written, and the view sent next carries the kept row.
    if (row != -1 || target.ListIndex() == -1) target.setListIndex(row);
    notifyChanged();
}

void ReferenceForm::chooseSex(Measure measure, Sex sex) {
    handlers_.optionsFor(measure).setValue(indexOf(sex));
    notifyChanged();
}

void ReferenceForm::notifyChanged() {
    if (observer_) observer_->viewChanged(view());
}

}  // namespace antropo
