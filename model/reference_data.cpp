/*
 * Holds the reference texts as compile-time tables and hands them out by reference, with the sex
 * index checked first; the tables last as long as the program, so a caller may keep the reference.
 */
#include "reference_data.h"

#include <stdexcept>
#include <string>

namespace antropo {
namespace {

constexpr Table kAge{"2", "3", "4", "5", "6", "7"};
// The outer index is the sex and the inner one the age row, in the order of kAge: kTeglo[1][1] is
// "14.1", a boy of 3.
constexpr std::array<Table, 2> kTeglo{{
    {"11.8", "13.5", "16.4", "18", "20.4", "23"},
    {"12.4", "14.1", "17", "18.5", "20.6", "23.3"},
}};
// Row 5 really has the boys below the girls; the source data says so.
constexpr std::array<Table, 2> kRyst{{
    {"84.8", "92.8", "101", "107.3", "113.5", "121.4"},
    {"86", "94.1", "102.1", "108.1", "114.1", "121.3"},
}};

const Table& bySex(const std::array<Table, 2>& tables, std::int16_t sex, const char* name) {
    if (sex < 0 || sex > 1)
        throw std::out_of_range(std::string(name) + ": sex index " + std::to_string(sex) +
                                " out of range 0..1");
    return tables[static_cast<std::size_t>(sex)];
}

}  // namespace

const Table& AgeRows() { return kAge; }
const Table& Teglo(std::int16_t sex) { return bySex(kTeglo, sex, "Teglo"); }
const Table& Ryst(std::int16_t sex) { return bySex(kRyst, sex, "Ryst"); }

}  // namespace antropo
