// Writes tests/shared/expected_values.h out for the shell scripts, as
// variables to source: the same values, never typed into a script again.
// Places and sizes are in pixels at 96 dpi, relative to the client area.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "expected_values.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string colour(antropo::expected::Colour c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// "Option1(0)" -> "OPTION1_0": a control's name as a shell variable's.
std::string variable(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (c == '(')
            out += '_';
    return out;
}

void set(std::string_view name, const std::string& value) {
    std::printf("%.*s=%s\n", static_cast<int>(name.size()), name.data(), value.c_str());
}

}  // namespace

int main() {
    namespace e = antropo::expected;
    constexpr int px = e::kTwipsPerPixel;
    std::printf("# Made by the build from tests/shared/expected_values.h; do not edit.\n");
    set("WINDOW_TITLE", quoted(e::kTitle));
    set("WINDOW_COLOUR", colour(e::kWindowColour));
    set("CAPTION_COLOUR", colour(e::kCaptionColour));
    set("GIRL_COLOUR", colour(e::kGirlColour));
    set("BOY_COLOUR", colour(e::kBoyColour));
    set("CLIENT_WIDTH", std::to_string(e::kClientWidth / px));
    set("CLIENT_HEIGHT", std::to_string(e::kClientHeight / px));
    set("TITLE_STRIP_HEIGHT", std::to_string(e::kTitleStripHeight));
    set("CLOSE_BUTTON_SIZE", std::to_string(e::kCloseButtonSize));
    set("CLOSE_BUTTON_MARGIN", std::to_string(e::kCloseButtonMargin));
    set("CLOSE_NAME", quoted(e::kCloseName));
    // As ImageMagick's -draw "rectangle L,T R,B" takes it.
    const e::Cell& c = e::kCaretCell;
    set("CARET_CELL", quoted(std::to_string(c.left) + "," + std::to_string(c.top) + " " + std::to_string(c.right) +
                             "," + std::to_string(c.bottom)));
    // Each control's "LEFT TOP WIDTH HEIGHT" in the client area.
    for (const e::Place& p : e::kPlaces)
        set("PLACE_" + variable(p.name), quoted(std::to_string(p.left / px) + " " + std::to_string(p.top / px) + " " +
                                                std::to_string(p.width / px) + " " + std::to_string(p.height / px)));
}
