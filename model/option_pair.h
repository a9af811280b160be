#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace antropo {

// Two option buttons sharing one frame: at most one is on, and turning one
// on turns its partner off. Click is raised only when an option goes from
// off to on, synchronously, before setValue returns.
class OptionPair {
public:
    using ClickHandler = std::function<void(std::int16_t index)>;

    void setClickHandler(ClickHandler handler) { click_ = std::move(handler); }

    // Throws std::out_of_range for an index other than 0 or 1.
    bool Value(std::int16_t index) const;
    void setValue(std::int16_t index);  // the form's "Value = True"

    // -1 before anything was turned on.
    std::int16_t selected() const;

private:
    static std::size_t checked(std::int16_t index, const char* operation);

    std::array<bool, 2> on_{false, false};
    ClickHandler click_;
};

}  // namespace antropo
