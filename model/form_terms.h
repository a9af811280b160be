#pragma once

// The words the form is spoken of in: its three columns, the two measures
// its switches choose for, the two sexes they choose between. Everything
// outside the handlers names a column, a switch or an option by these, so no
// window or test has to remember that column 1 is the weight or option 0 the girl.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace antropo {

enum class Column : std::uint8_t { Age, Weight, Height };
enum class Measure : std::uint8_t { Weight, Height };
enum class Sex : std::uint8_t { Girl, Boy };

inline constexpr std::array<Column, 3> kColumns{Column::Age, Column::Weight, Column::Height};
inline constexpr std::array<Measure, 2> kMeasures{Measure::Weight, Measure::Height};
inline constexpr std::array<Sex, 2> kSexes{Sex::Girl, Sex::Boy};

// The column a measure's switch fills.
constexpr Column columnOf(Measure measure) { return measure == Measure::Weight ? Column::Weight : Column::Height; }

// The measure a column shows; none for the ages.
constexpr std::optional<Measure> measureOf(Column column) {
    switch (column) {
        case Column::Age: return std::nullopt;
        case Column::Weight: return Measure::Weight;
        case Column::Height: return Measure::Height;
    }
    return std::nullopt;
}

// A column's caption, which the answer says before its value: "Възраст", "Тегло", "Ръст".
constexpr std::string_view wordOf(Column column) {
    switch (column) {
        case Column::Age: return "Възраст";
        case Column::Weight: return "Тегло";
        case Column::Height: return "Ръст";
    }
    return {};
}
constexpr std::string_view wordOf(Measure measure) { return wordOf(columnOf(measure)); }

// Whose values a measure shows, as the answer says it after the value.
constexpr std::string_view wordOf(Sex sex) { return sex == Sex::Girl ? "момиче" : "момче"; }

template <typename Key>
inline constexpr std::size_t kCountOf = 0;
template <>
inline constexpr std::size_t kCountOf<Column> = kColumns.size();
template <>
inline constexpr std::size_t kCountOf<Measure> = kMeasures.size();
template <>
inline constexpr std::size_t kCountOf<Sex> = kSexes.size();

// One value for each column, measure or sex, looked up by that word alone:
// a bare number does not index it.
template <typename Key, typename T>
struct ByKey {
    std::array<T, kCountOf<Key>> items{};

    constexpr T& operator[](Key key) { return items[static_cast<std::size_t>(key)]; }
    constexpr const T& operator[](Key key) const { return items[static_cast<std::size_t>(key)]; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    static constexpr std::size_t size() { return kCountOf<Key>; }
    friend constexpr bool operator==(const ByKey&, const ByKey&) = default;
};

}  // namespace antropo
