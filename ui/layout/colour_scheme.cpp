#include "colour_scheme.h"

#include <algorithm>
#include <tuple>

namespace antropo::layout {
namespace {

// y^(1/5) for y in (0, 1], by Newton's method from above. The Windows
// program has no other use for the maths library, whose pow() alone would
// add two kilobytes to a file kept under 200.
double fifthRoot(double y) {
    double r = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double r4 = r * r * r * r;
        const double next = r - (r4 * r - y) / (5 * r4);
        if (next >= r) break;
        r = next;
    }
    return r;
}

// sRGB to linear light: ((c + 0.055) / 1.055)^2.4, with x^2.4 = x^2 * (x^2)^(1/5).
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    if (c <= 0.03928) return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    return x * x * fifthRoot(x * x);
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

SelectionColours selectionColours(Rgb highlight, Rgb highlightedText, Rgb base, Rgb text) {
    // Two fifths of the highlight over the list's own fill.
    auto mix = [](std::uint8_t h, std::uint8_t b) {
        return static_cast<std::uint8_t>((2 * h + 3 * b + 2) / 5);
    };
    const Rgb quiet{mix(highlight.red, base.red), mix(highlight.green, base.green), mix(highlight.blue, base.blue)};
    return {{highlight, readableText(highlight, highlightedText)}, {quiet, readableText(quiet, text)}};
}

namespace {

double leastContrast(Rgb cue, std::span<const Rgb> side) {
    double least = 21.0;
    for (Rgb c : side) least = std::min(least, contrastRatio(cue, c));
    return least;
}

// Black, then white, then the greys between: where two read alike, the
// plainer one is kept.
template <typename Consider>
void eachGrey(Consider consider) {
    consider(kBlack);
    consider(kWhite);
    for (int level = 1; level < 255; ++level) {
        const auto g = static_cast<std::uint8_t>(level);
        consider(Rgb{g, g, g});
    }
}

struct Grey {
    Rgb colour;
    double touching;  // the least contrast with what it touches
    double change;    // the least contrast with what it covers
};

// Standing out from what it touches first, up to 3:1; then changing from
// what it covers, up to 3:1; then the more it stands out the better.
Grey ringFor(CueSide side) {
    Grey best{kBlack, -1.0, -1.0};
    auto key = [](const Grey& g) {
        return std::tuple{std::min(g.touching, kMinimumOutlineContrast), std::min(g.change, kMinimumOutlineContrast),
                          g.touching};
    };
    eachGrey([&](Rgb c) {
        const Grey g{c, leastContrast(c, side.touches), leastContrast(c, side.covers)};
        if (key(g) > key(best)) best = g;
    });
    return best;
}

}  // namespace

FocusCue focusCue(CueSide outside, CueSide inside) {
    const Grey outer = ringFor(outside);
    const Grey inner = ringFor(inside);
    Grey one{kBlack, -1.0, -1.0};
    eachGrey([&](Rgb c) {
        const double touching = std::min(leastContrast(c, outside.touches), leastContrast(c, inside.touches));
        const double change = std::min(leastContrast(c, outside.covers), leastContrast(c, inside.covers));
        if (touching >= kMinimumOutlineContrast && change >= kMinimumOutlineContrast && touching > one.touching)
            one = {c, touching, change};
    });
    if (one.touching >= std::min(outer.touching, inner.touching)) return {one.colour, one.colour};
    return {outer.colour, inner.colour};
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
