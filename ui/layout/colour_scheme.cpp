#include "colour_scheme.h"

#include <cmath>

namespace antropo::layout {
namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Rgb readableText(Rgb background, Rgb systemText) {
    if (contrastRatio(background, systemText) >= kMinimumContrast) return systemText;
    return contrastRatio(background, kBlack) >= contrastRatio(background, kWhite) ? kBlack : kWhite;
}

Colours coloursOf(Kind kind, Rgb fill, const SystemColours& system) {
    const bool button = kind == Kind::Option;
    const Rgb systemBack = button ? system.button : system.window;
    const Rgb systemText = button ? system.buttonText : system.windowText;
    // High contrast is the user's explicit choice: the system's pairs replace ours.
    if (system.highContrast) return {systemBack, systemText};
    return {fill, readableText(fill, systemText)};
}

}  // namespace antropo::layout
