#pragma once

// The main window as data: every control's place, texts, colours and
// spoken name, and which part of the form's view it shows. Every front end
// (the Qt window, the Win32 window, the page) is a loop over it, so none can
// drift from the others or work out for itself which control shows what.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form_terms.h"

namespace antropo::layout {

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Twips: 1/1440 inch, 15 to a pixel at 96 dots per inch.
struct TwipsRect {
    int left, top, width, height;
};

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixelAt96Dpi = 15;

// Control arrays; a control is an array and an index within it.
enum class Array { Label1, Frame1, Frame2, Option1, Option2, List1, Text1 };
enum class Kind { Label, Frame, Option, List, Text };

constexpr Kind kindOf(Array array) {
    switch (array) {
        case Array::Label1: return Kind::Label;
        case Array::Frame1:
        case Array::Frame2: return Kind::Frame;
        case Array::Option1:
        case Array::Option2: return Kind::Option;
        case Array::List1: return Kind::List;
        case Array::Text1: return Kind::Text;
    }
    return Kind::Label;
}

struct Control {
    Array array;
    std::int16_t index;
    std::optional<Array> container;  // a frame, or none for the window itself
    TwipsRect rect;                  // relative to the container's client area
    std::string_view text;           // UTF-8; for a list, empty (rows come from the form)
    std::optional<Rgb> background;   // none: the system's default colours
    // Its name where its group is heard with it, as its parent (a frame's
    // options in Qt and on the page, whose frame is named "Тегло").
    std::string_view accessibleName;
    // Its name said alone, where no group is heard with it (MSAA): an
    // option's carries its frame's word, "Тегло: Момиче", since both frames
    // hold a "Момиче" and a "Момче".
    std::string_view spokenName;
    // What of the form it shows: a list the rows of its column, a caption
    // the word of its column; a frame its measure's switch, an option one
    // sex of it. None for the heading and the text.
    std::optional<Column> column{};
    std::optional<Measure> measure{};
    std::optional<Sex> sex{};
    // The arrow keys move between the controls of one group: a control that
    // joins the group of the one before it in controls() (an option and its
    // partner in a frame); every other control starts a group of its own.
    bool joinsPreviousGroup = false;
};

struct Window {
    int clientWidth, clientHeight;  // twips
    Rgb background;
    std::string_view fontFamily;
    int fontPoints;
    int fontWeight;
    int fontCharset;  // Windows character set: 204 is Cyrillic
    std::string_view title;
};

const Window& window();
// The publisher's address, one blank, then the title.
std::string windowCaption();
std::string_view publisherUrl();

const std::array<Control, 14>& controls();
const Control& control(Array array, std::int16_t index);
// A control's place in controls().
std::size_t slotOf(const Control& control);
// Controls that take the keyboard focus, in Tab order; the first has it at start.
const std::array<const Control*, 8>& focusOrder();

// The controls of the arrow-key group a control belongs to, in order.
std::vector<const Control*> groupOf(const Control& control);

// The caption label that names a list column, or none.
const Control* captionOf(const Control& control);

// Its place in focusOrder(), or none for a control that never takes the focus.
std::optional<std::size_t> focusPosition(const Control& control);

// The form part by part: the heading, the two switches (a measure, its frame,
// its two options), the three columns (the ages or a measure, its caption,
// its list) and the text, each naming its controls.
struct SwitchPart {
    const Control* frame;
    ByKey<Sex, const Control*> options;
};
struct ColumnPart {
    const Control* caption;
    const Control* list;
};
struct FormParts {
    const Control* heading;
    ByKey<Measure, SwitchPart> switches;
    ByKey<Column, ColumnPart> columns;
    const Control* text;
};
const FormParts& parts();

// "List1(2)", as the controls are known in messages and test names.
std::string controlName(const Control& control);

// Paragraphs end in CR LF, the last one too.
std::string_view explanatoryText();

}  // namespace antropo::layout
