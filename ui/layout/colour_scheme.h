#pragma once

// Which colours a control is painted with once the user's colour scheme is
// taken into account. The window's fills are fixed; text on them must stay
// readable whatever the desktop's text colour is, and under Windows' high
// contrast the fills give way to the system's own colour pairs.

#include <span>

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

inline constexpr int kFocusCueWidth = 2;  // pixels at 96 dpi

// What a focus outline needs against what it touches: WCAG 2 AA for non-text.
inline constexpr double kMinimumOutlineContrast = 3.0;

// The outline that marks the keyboard focus, as its outer and its inner
// ring (the same colour where one serves both).
struct FocusCue {
    Rgb outer, inner;
    friend constexpr bool operator==(FocusCue, FocusCue) = default;
};

// One side of the outline: every colour it touches there (a border with
// the window round it; a list's rows and its selection), and what it is
// drawn over there where that shows without the focus (a control's own
// border), from which it must change for the focus to show as it arrives.
struct CueSide {
    std::span<const Rgb> touches;
    std::span<const Rgb> covers{};
};

// The one chooser of the outline's colours, for every front end: each ring
// a grey from black to white, black and white first; the one that stands
// out from what its side touches, up to 3:1, then changes from what it
// covers, up to 3:1, then stands out the most. Where one grey reads at 3:1
// on both sides and changes by 3:1 from both, and stands out as much as the
// two rings would on their weaker side, both rings are that one; where none
// does (a light frame line round a dark list), each ring keeps to its side.
FocusCue focusCue(CueSide outside, CueSide inside);

// A surface of the given kind with the fixed fill `fill`: what it is painted
// with under the system's colours.
Colours coloursOf(Kind kind, Rgb fill, const SystemColours& system);

}  // namespace antropo::layout
