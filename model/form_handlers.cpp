#include "form_handlers.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "reference_data.h"

namespace antropo {

// Announces a handler's activation to the trace for as long as it runs,
// also when an operation inside it throws.
class FormHandlers::Trace {
public:
    Trace(HandlerTrace* trace, Handler handler, std::int16_t index)
        : trace_(trace), handler_(handler), index_(index) {
        if (trace_) trace_->handlerEntered(handler_, index_);
    }
    ~Trace() {
        if (trace_) trace_->handlerLeft(handler_, index_);
    }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

private:
    HandlerTrace* trace_;
    Handler handler_;
    std::int16_t index_;
};

namespace {
void fill(ListColumn& column, const Table& rows) {
    for (auto row : rows) column.AddItem(row);
}
}  // namespace

FormHandlers::FormHandlers() {
    fill(list1_[kAgeColumn], AgeRows());
    fill(list1_[kWeightColumn], Teglo(kGirl));
    fill(list1_[kHeightColumn], Ryst(kGirl));
    for (std::int16_t i = 0; i < kColumnCount; ++i)
        list1_[static_cast<std::size_t>(i)].setClickHandler([this, i] { List1Click(i); });
    options_[0].setClickHandler([this](std::int16_t index) { Option1Click(index); });
    options_[1].setClickHandler([this](std::int16_t index) { Option2Click(index); });
}

ListColumn& FormHandlers::List1(std::int16_t index) {
    return const_cast<ListColumn&>(std::as_const(*this).List1(index));
}

const ListColumn& FormHandlers::List1(std::int16_t index) const {
    if (index < 0 || index >= kColumnCount)
        throw std::out_of_range("List1: column " + std::to_string(index) + " out of range 0..2");
    return list1_[static_cast<std::size_t>(index)];
}

void FormHandlers::List1Click(std::int16_t Index) {
    Trace trace(trace_, Handler::List1Click, Index);
    const std::int16_t n = List1(Index).ListIndex();
    // The raising column is written too; it already holds n, so that write is silent.
    for (std::int16_t i = 0; i < kColumnCount; ++i) List1(i).setListIndex(n);
}

void FormHandlers::refill(ListColumn& column, const Table& source) {
    // Read before the clear, which drops the selection.
    const std::int16_t r = column.ListIndex();
    column.Clear();
    fill(column, source);
    // The column has no selection now, so this write raises Click and the
    // other two columns are brought to the same row.
    column.setListIndex(r);
}

void FormHandlers::Option1Click(std::int16_t Index) {
    Trace trace(trace_, Handler::Option1Click, Index);
    refill(List1(kWeightColumn), Teglo(Index));
}

void FormHandlers::Option2Click(std::int16_t Index) {
    Trace trace(trace_, Handler::Option2Click, Index);
    refill(List1(kHeightColumn), Ryst(Index));
}

void FormHandlers::Load() {
    Trace trace(trace_, Handler::Load, 0);
    // Selection first: the refills below keep the row they find.
    for (std::int16_t a = 0; a < kColumnCount; ++a) List1(a).setListIndex(0);
    Option1().setValue(kGirl);
    Option2().setValue(kGirl);
}

}  // namespace antropo
