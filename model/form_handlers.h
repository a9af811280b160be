#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "form_terms.h"
#include "list_column.h"
#include "option_pair.h"
#include "reference_data.h"

namespace antropo {

// Columns of List1, by index.
inline constexpr std::int16_t kAgeColumn = 0;
inline constexpr std::int16_t kWeightColumn = 1;
inline constexpr std::int16_t kHeightColumn = 2;
inline constexpr std::int16_t kColumnCount = 3;

// The handlers address their controls by index; these are the only places
// where a column or a sex becomes one, and back.
constexpr std::int16_t indexOf(Column column) { return static_cast<std::int16_t>(column); }
constexpr std::int16_t indexOf(Sex sex) { return sex == Sex::Girl ? kGirl : kBoy; }
constexpr std::optional<Sex> sexOf(std::int16_t index) {
    if (index == kGirl) return Sex::Girl;
    if (index == kBoy) return Sex::Boy;
    return std::nullopt;
}

enum class Handler { List1Click, Option1Click, Option2Click, Load };

// Hears each handler's activation as it begins and ends, nested as they run.
class HandlerTrace {
public:
    virtual ~HandlerTrace() = default;
    virtual void handlerEntered(Handler, std::int16_t index) = 0;
    virtual void handlerLeft(Handler, std::int16_t index) = 0;
};

// The form as its event handlers see it: the three linked columns, the two
// option pairs, and the handlers, which run nested inside the writes that
// raise them. A window does not come in here; it goes through ReferenceForm.
class FormHandlers {
public:
    FormHandlers();  // columns filled for start-up, nothing selected, no option on
    FormHandlers(const FormHandlers&) = delete;
    FormHandlers& operator=(const FormHandlers&) = delete;

    void setTrace(HandlerTrace* trace) { trace_ = trace; }

    // Throws std::out_of_range for an index outside 0..2.
    ListColumn& List1(std::int16_t index);
    const ListColumn& List1(std::int16_t index) const;
    OptionPair& Option1() { return options_[0]; }
    OptionPair& Option2() { return options_[1]; }
    const OptionPair& Option1() const { return options_[0]; }
    const OptionPair& Option2() const { return options_[1]; }
    OptionPair& optionsFor(Measure measure) { return measure == Measure::Weight ? Option1() : Option2(); }
    const OptionPair& optionsFor(Measure measure) const { return measure == Measure::Weight ? Option1() : Option2(); }

    void List1Click(std::int16_t Index);
    void Option1Click(std::int16_t Index);
    void Option2Click(std::int16_t Index);
    void Load();

private:
    class Trace;
    void refill(ListColumn& column, const Table& source);

    std::array<ListColumn, kColumnCount> list1_;
    std::array<OptionPair, 2> options_;
    HandlerTrace* trace_ = nullptr;
};

}  // namespace antropo
