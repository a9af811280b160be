#pragma once

#include <array>
#include <cstdint>

#include "form_view.h"
#include "list_column.h"
#include "option_pair.h"
#include "reference_data.h"

namespace antropo {

// Columns of List1, by index.
inline constexpr std::int16_t kAgeColumn = 0;
inline constexpr std::int16_t kWeightColumn = 1;
inline constexpr std::int16_t kHeightColumn = 2;
inline constexpr std::int16_t kColumnCount = 3;

enum class Handler { List1Click, Option1Click, Option2Click, Load };
enum class OptionArray { Option1, Option2 };  // weight switch, height switch

// How a window (or a test) hears from the form. Every method has an empty
// default so an observer overrides only what it needs.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void handlerEntered(Handler, std::int16_t /*index*/) {}
    virtual void handlerLeft(Handler, std::int16_t /*index*/) {}
    // Called once a user action or the start-up sequence has run to its end,
    // with all a window shows: the moment to draw every part of it again.
    virtual void viewChanged(const FormView& /*view*/) {}
};

// The whole behaviour of the main window without the window: the three
// linked columns, the two sex switches and their handlers.
class ReferenceForm {
public:
    ReferenceForm();  // columns filled for start-up, nothing selected, no option on
    ReferenceForm(const ReferenceForm&) = delete;
    ReferenceForm& operator=(const ReferenceForm&) = delete;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormView view() const { return viewOf(*this); }

    // Throws std::out_of_range for an index outside 0..2.
    ListColumn& List1(std::int16_t index);
    const ListColumn& List1(std::int16_t index) const;
    OptionPair& Option1() { return options_[0]; }
    OptionPair& Option2() { return options_[1]; }
    const OptionPair& Option1() const { return options_[0]; }
    const OptionPair& Option2() const { return options_[1]; }

    // The event handlers. They run nested inside the writes that raise them.
    void List1Click(std::int16_t Index);
    void Option1Click(std::int16_t Index);
    void Option2Click(std::int16_t Index);
    void Load();

    // What a window passes in after the user changed a control. A list box
    // that lost its selection (-1) gets it back on the next redraw: a
    // single-selection column keeps one row once it has one.
    void userSelectedRow(std::int16_t column, std::int16_t row);
    void userTurnedOn(OptionArray array, std::int16_t sex);

private:
    class Trace;
    void refill(ListColumn& column, const Table& source);
    void notifyChanged();

    std::array<ListColumn, kColumnCount> list1_;
    std::array<OptionPair, 2> options_;
    FormObserver* observer_ = nullptr;
};

}  // namespace antropo
