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

Rgb focusCueColour(Rgb fill) {
    return contrastRatio(fill, kBlack) >= contrastRatio(fill, kWhite) ? kBlack : kWhite;
}

namespace {

// The grey (black and white first) whose least contrast with any of the
// colours is the greatest, and that contrast.
struct Choice {
    Rgb colour;
    double contrast;
};
Choice greyStandingOut(std::span<const Rgb> a, std::span<const Rgb> b) {
    Choice best{kBlack, -1.0};
    const auto consider = [&](std::uint8_t level) {
        const Rgb grey{level, level, level};
        double least = 21.0;
        for (std::span<const Rgb> colours : {a, b})
            for (Rgb c : colours) least = std::min(least, contrastRatio(grey, c));
        if (least > best.contrast) best = {grey, least};
    };
    consider(0);
    consider(255);
    for (int level = 1; level < 255; ++level) consider(static_cast<std::uint8_t>(level));
    return best;
}

double leastContrast(Rgb cue, std::initializer_list<Rgb> side) {
    double least = 21.0;
    for (Rgb c : side) least = std::min(least, contrastRatio(cue, c));
    return least;
}

struct Cue {
    Rgb colour;
    double touching;  // the least contrast with what it touches
    double change;    // the least contrast with what it covers
};

// Standing out from what it touches first, up to 3:1; then changing from
// what it covers, up to 3:1; then the more it stands out the better.
Cue bestGrey(std::initializer_list<Rgb> touches, std::initializer_list<Rgb> covers) {
    Cue best{kBlack, -1.0, -1.0};
    auto key = [](const Cue& c) {
        return std::tuple{std::min(c.touching, kMinimumOutlineContrast), std::min(c.change, kMinimumOutlineContrast),
                          c.touching};
    };
    for (int level = 0; level <= 255; ++level) {
        const auto g = static_cast<std::uint8_t>(level);
        const Cue c{{g, g, g}, leastContrast({g, g, g}, touches), leastContrast({g, g, g}, covers)};
        if (key(c) > key(best)) best = c;
    }
    return best;
}

}  // namespace

FocusCue focusCueBetween(std::span<const Rgb> outside, std::span<const Rgb> inside) {
    const Choice both = greyStandingOut(outside, inside);
    if (both.contrast >= kMinimumOutlineContrast) return {both.colour, both.colour};
    return {greyStandingOut(outside, {}).colour, greyStandingOut(inside, {}).colour};
}

FocusCue focusCueColours(std::initializer_list<Rgb> outside, std::initializer_list<Rgb> inside,
                                Rgb coveredOuter, Rgb coveredInner) {
    const Cue outer = bestGrey(outside, {coveredOuter});
    const Cue inner = bestGrey(inside, {coveredInner});
    Cue one{kBlack, -1.0, -1.0};
    for (int level = 0; level <= 255; ++level) {
        const auto g = static_cast<std::uint8_t>(level);
        const Rgb c{g, g, g};
        const double touching = std::min(leastContrast(c, outside), leastContrast(c, inside));
        const double change = std::min(contrastRatio(c, coveredOuter), contrastRatio(c, coveredInner));
        if (touching >= kMinimumOutlineContrast && change >= kMinimumOutlineContrast && touching > one.touching)
            one = {c, touching, change};
    }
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
