#pragma once

// How readable a caption is, measured on its pixels as a user's eye meets
// it: the fill is the colour most of the region shows, the text is the
// pixel that stands out most from it. Written apart from the program's own
// colour code, so that a fault there cannot hide here.

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace antropo::testing {

struct Pixel {
    std::uint8_t red, green, blue;
    friend auto operator<=>(const Pixel&, const Pixel&) = default;
};

inline std::string show(Pixel p) {
    return "RGB(" + std::to_string(p.red) + ", " + std::to_string(p.green) + ", " + std::to_string(p.blue) + ")";
}

// WCAG 2: relative luminance of sRGB, then (lighter + 0.05) / (darker + 0.05).
inline double relativeLuminance(Pixel p) {
    auto channel = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.red) + 0.7152 * channel(p.green) + 0.0722 * channel(p.blue);
}

inline double wcagContrast(Pixel a, Pixel b) {
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

struct CaptionLook {
    Pixel fill;
    Pixel text;
    double contrast;
};

// at(x, y) gives the pixel at a point of a width x height region.
template <typename At>
CaptionLook measureCaption(int width, int height, At at) {
    std::map<Pixel, int> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ++counts[at(x, y)];
    CaptionLook look{{0, 0, 0}, {0, 0, 0}, 0.0};
    int most = -1;
    for (const auto& [pixel, n] : counts)
        if (n > most) most = n, look.fill = pixel;
    look.text = look.fill;
    look.contrast = 1.0;
    for (const auto& entry : counts) {
        const double c = wcagContrast(entry.first, look.fill);
        if (c > look.contrast) look.contrast = c, look.text = entry.first;
    }
    return look;
}

}  // namespace antropo::testing
