#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace antropo {

// One text per age row. Values are kept as the texts the teacher reads; they
// are never parsed, so no locale can turn "11.8" into "11,8" or "17" into "17.0".
using Table = std::array<std::string_view, 6>;

inline constexpr std::int16_t kGirl = 0;
inline constexpr std::int16_t kBoy = 1;

const Table& AgeRows();
// Indexed by sex: 0 girl, 1 boy. Throws std::out_of_range for any other index.
const Table& Teglo(std::int16_t sex);
const Table& Ryst(std::int16_t sex);

}  // namespace antropo
