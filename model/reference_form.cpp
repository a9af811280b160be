#include "reference_form.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "reference_data.h"

namespace antropo {

// Announces a handler's activation to the observer for as long as it runs,
// also when an operation inside it throws.
class ReferenceForm::Trace {
public:
    Trace(FormObserver* observer, Handler handler, std::int16_t index)
        : observer_(observer), handler_(handler), index_(index) {
        if (observer_) observer_->handlerEntered(handler_, index_);
    }
    ~Trace() {
        if (observer_) observer_->handlerLeft(handler_, index_);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

private:
    FormObserver* observer_;
    Handler handler_;
    std::int16_t index_;
};

namespace {
void fill(ListColumn& column, const Table& rows) {
    for (auto row : rows) column.AddItem(row);
}
}  // namespace

ReferenceForm::ReferenceForm() {
    fill(list1_[kAgeColumn], AgeRows());
    fill(list1_[kWeightColumn], Teglo(kGirl));
    fill(list1_[kHeightColumn], Ryst(kGirl));
    for (std::int16_t i = 0; i < kColumnCount; ++i)
        list1_[static_cast<std::size_t>(i)].setClickHandler([this, i] { List1Click(i); });
    options_[0].setClickHandler([this](std::int16_t index) { Option1Click(index); });
    options_[1].setClickHandler([this](std::int16_t index) { Option2Click(index); });
}

ListColumn& ReferenceForm::List1(std::int16_t index) {
    return const_cast<ListColumn&>(std::as_const(*this).List1(index));
}

const ListColumn& ReferenceForm::List1(std::int16_t index) const {
    if (index < 0 || index >= kColumnCount)
        throw std::out_of_range("List1: column " + std::to_string(index) + " out of range 0..2");
    return list1_[static_cast<std::size_t>(index)];
}

void ReferenceForm::List1Click(std::int16_t Index) {
    Trace trace(observer_, Handler::List1Click, Index);
    const std::int16_t n = List1(Index).ListIndex();
    // The raising column is written too; it already holds n, so that write is silent.
    for (std::int16_t i = 0; i < kColumnCount; ++i) List1(i).setListIndex(n);
}

void ReferenceForm::refill(ListColumn& column, const Table& source) {
    // Read before the clear, which drops the selection.
    const std::int16_t r = column.ListIndex();
    column.Clear();
    fill(column, source);
    // The column has no selection now, so this write raises Click and the
    // other two columns are brought to the same row.
    column.setListIndex(r);
}

void ReferenceForm::Option1Click(std::int16_t Index) {
    Trace trace(observer_, Handler::Option1Click, Index);
    refill(List1(kWeightColumn), Teglo(Index));
}

void ReferenceForm::Option2Click(std::int16_t Index) {
    Trace trace(observer_, Handler::Option2Click, Index);
    refill(List1(kHeightColumn), Ryst(Index));
}

void ReferenceForm::Load() {
    {
        Trace trace(observer_, Handler::Load, 0);
        // Selection first: the refills below keep the row they find.
        for (std::int16_t a = 0; a < kColumnCount; ++a) List1(a).setListIndex(0);
        Option1().setValue(kGirl);
        Option2().setValue(kGirl);
    }
    notifyChanged();
}

void ReferenceForm::userSelectedRow(std::int16_t column, std::int16_t row) {
    ListColumn& target = List1(column);
    if (row != -1 || target.ListIndex() == -1) target.setListIndex(row);
    notifyChanged();
}

void ReferenceForm::userTurnedOn(OptionArray array, std::int16_t sex) {
    options_[static_cast<std::size_t>(array)].setValue(sex);
    notifyChanged();
}

void ReferenceForm::notifyChanged() {
    if (observer_) observer_->viewChanged(view());
}

}  // namespace antropo
