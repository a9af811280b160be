#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace antropo {

// A single-selection list of row texts that behaves like a form's list box:
// a selection change made by program raises Click synchronously, exactly as
// a user's change does, which is what lets the handlers nest.
class ListColumn {
public:
    using ClickHandler = std::function<void()>;

    void setClickHandler(ClickHandler handler) { click_ = std::move(handler); }

    std::int16_t ListIndex() const { return listIndex_; }
    // Throws std::out_of_range for a value outside -1..ListCount()-1, unchanged.
    void setListIndex(std::int16_t index);

    std::int16_t ListCount() const { return static_cast<std::int16_t>(rows_.size()); }
    // Throws std::out_of_range for a position outside 0..ListCount()-1.
    const std::string& List(std::int16_t position) const;

    // Neither raises Click.
    void Clear();
    void AddItem(std::string_view text);

    const std::vector<std::string>& rows() const { return rows_; }

private:
    std::vector<std::string> rows_;
    std::int16_t listIndex_ = -1;
    ClickHandler click_;
};

}  // namespace antropo
