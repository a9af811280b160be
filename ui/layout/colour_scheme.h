#pragma once

// Which colours a control is painted with once the user's colour scheme is
// taken into account. The window's fills are fixed; text on them must stay
// readable whatever the desktop's text colour is, and under Windows' high
// contrast the fills give way to the system's own colour pairs.

#include <span>
#include <initializer_list>

#include "window_layout.h"

namespace antropo::layout {

// The desktop's colours, as a toolkit reports them.
struct SystemColours {
    Rgb window, windowText;  // plain surfaces: the window, labels, frames
    Rgb button, buttonText;  // buttons
    bool highContrast = false;
};

struct Colours {
    Rgb background;
    Rgb text;
    friend constexpr bool operator==(Colours, Colours) = default;
};

// The WCAG 2 contrast ratio, from 1 (same colour) to 21 (black on white).
double contrastRatio(Rgb a, Rgb b);

// What text counts as readable on a fill: WCAG 2 AA for body text.
inline constexpr double kMinimumContrast = 4.5;

// The system's text colour where it is readable on the fill; otherwise black
// or white, whichever stands out more.
Rgb readableText(Rgb background, Rgb systemText);

// The selected row of a list: in the column that has the keyboard focus, the
// desktop's highlight with text that reads on it; in the other columns a
// quieter fill, between the highlight and the list's own, so that a sighted
// keyboard user sees which column has the focus.
struct SelectionColours {
    Colours focused;
    Colours unfocused;
};
SelectionColours selectionColours(Rgb highlight, Rgb highlightedText, Rgb base, Rgb text);

// The outline that marks the keyboard focus on a surface of the given fill:
// black or white, whichever stands out more; either reads at 4.5:1 or more
// against the other, more than the 3:1 a focus indicator needs.
Rgb focusCueColour(Rgb fill);
inline constexpr int kFocusCueWidth = 2;  // pixels at 96 dpi

// The outline drawn between the colours it touches, as its outer and its
// inner ring: one grey, black or white where possible, that stands out at
// 3:1 from every colour on both of its sides; where no one colour does (a
// light frame line round a dark list), each ring stands out from its own side.
struct FocusCue {
    Rgb outer, inner;
    friend constexpr bool operator==(FocusCue, FocusCue) = default;
};
// What a focus outline needs against what it touches: WCAG 2 AA for non-text.
inline constexpr double kMinimumOutlineContrast = 3.0;
FocusCue focusCueBetween(std::span<const Rgb> outside, std::span<const Rgb> inside);

// An outline between two surfaces, each of one or more colours (a border
// with the window round it and a list's rows and selection inside), drawn
// over a control's own border or fill. Its outer half stands out from
// everything outside, its inner half from everything inside: each a grey
// from black to white, the one whose least contrast with its side is
// greatest; among those reading at 3:1 on their side, one that also
// changes by 3:1 from what it covers, so that the focus shows as it
// arrives. Where one colour serves both halves as well, both are that one.
FocusCue focusCueColours(std::initializer_list<Rgb> outside, std::initializer_list<Rgb> inside,
                                Rgb coveredOuter, Rgb coveredInner);

// A surface of the given kind with the fixed fill `fill`: what it is painted
// with under the system's colours.
Colours coloursOf(Kind kind, Rgb fill, const SystemColours& system);

}  // namespace antropo::layout
