/*
 * Keeps the row texts and the one selected row, and calls the click handler from inside
 * setListIndex, so a handler can write selections again before the first write returns.
 */
#include "list_column.h"

#include <limits>
#include <stdexcept>

namespace antropo {

void ListColumn::setListIndex(std::int16_t index) {
    if (index < -1 || index >= ListCount())
        throw std::out_of_range("ListIndex: row " + std::to_string(index) + " out of range -1.." +
                                std::to_string(ListCount() - 1));
    // Ends the nesting: a handler that writes the same row back to this column stops here instead
    // of raising Click again.
    if (index == listIndex_) return;
    // Stored before the call, so the handler already reads the new row.
    listIndex_ = index;
    if (click_) click_();
}

const std::string& ListColumn::List(std::int16_t position) const {
    if (position < 0 || position >= ListCount())
        throw std::out_of_range("List: position " + std::to_string(position) +
                                " out of range 0.." + std::to_string(ListCount() - 1));
    return rows_[static_cast<std::size_t>(position)];
}

void ListColumn::Clear() {
    rows_.clear();
    listIndex_ = -1;
}

void ListColumn::AddItem(std::string_view text) {
    // The count is a 16-bit value, as the handlers read it.
    if (rows_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw std::length_error("AddItem: column already holds 32767 rows");
    rows_.emplace_back(text);
}

}  // namespace antropo
