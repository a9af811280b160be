#pragma once

#include "form_handlers.h"
#include "form_terms.h"
#include "form_view.h"

namespace antropo {

// How a window (or a test) hears from the form.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    // Called once a user action or the start-up sequence has run to its end,
    // with all a window shows: the moment to draw every part of it again.
    virtual void viewChanged(const FormView& view) = 0;
};

// The form as a window meets it: what the user did goes in, in the form's
// own words, and the whole view comes out after each action.
class ReferenceForm {
public:
    ReferenceForm() = default;  // the start-up contents, nothing selected, no option on
    ReferenceForm(const ReferenceForm&) = delete;
    ReferenceForm& operator=(const ReferenceForm&) = delete;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormView view() const { return viewOf(handlers_); }

    // The start-up sequence, once, before the window is first shown.
    void start();
    // A row chosen in a column. A list box that lost its selection (-1) gets
    // it back on the next drawing: a single-selection column keeps one row
    // once it has one.
    void chooseRow(Column column, std::int16_t row);
    // A sex chosen for a measure: its option turned on.
    void chooseSex(Measure measure, Sex sex);

    // The handler chain behind the actions, for the tests of its order and
    // nesting and of writes made by program.
    FormHandlers& handlers() { return handlers_; }
    const FormHandlers& handlers() const { return handlers_; }

private:
    void notifyChanged();

    FormHandlers handlers_;
    FormObserver* observer_ = nullptr;
};

}  // namespace antropo
