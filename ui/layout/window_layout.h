#pragma once

// The main window as data: every control's place, texts and colours, read by
// both the Qt and the Win32 window so the two cannot drift apart.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::string_view accessibleName;
    // For a column caption, the List1 column it names; -1 for other controls.
    std::int16_t captions = -1;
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

// "List1(2)", as the controls are known in messages and test names.
std::string controlName(const Control& control);

// Paragraphs end in CR LF, the last one too.
std::string_view explanatoryText();

}  // namespace antropo::layout
