/*
 * Keeps two flags of which at most one is on, and raises Click from setValue once both are
 * settled.
 */
#include "option_pair.h"

#include <stdexcept>
#include <string>

namespace antropo {

std::size_t OptionPair::checked(std::int16_t index, const char* operation) {
    if (index < 0 || index > 1)
        throw std::out_of_range(std::string(operation) + ": option " + std::to_string(index) +
                                " out of range 0..1");
    return static_cast<std::size_t>(index);
}

bool OptionPair::Value(std::int16_t index) const { return on_[checked(index, "Value")]; }

void OptionPair::setValue(std::int16_t index) {
    const std::size_t i = checked(index, "Value");
    // Taken before the writes, because afterwards the option is on either way and a repeated
    // choice would raise Click too.
    const bool wasOn = on_[i];
    on_[i] = true;
    // 1 - i is the partner: 0 gives 1, and 1 gives 0.
    on_[1 - i] = false;
    if (!wasOn && click_) click_(index);
}

std::int16_t OptionPair::selected() const {
    if (on_[0]) return 0;
    if (on_[1]) return 1;
    return -1;
}

}  // namespace antropo
