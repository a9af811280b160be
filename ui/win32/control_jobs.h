#pragma once

#include <windows.h>

#include <optional>

#include "accessible.h"
#include "window_layout.h"

namespace antropo {

// What the window gives a control to do its jobs with.
class ControlHost : public AccessibleTexts {
public:
    // The outline's colours, its outer half and its inner half: each
    // standing out from what that side of it touches, and changing from
    // what it covers of the control's own look; beside a scroll bar the
    // inner half stands out from its track.
    struct FocusCue {
        COLORREF outer, inner;
        COLORREF besideScrollBar;  // the inner half where a scroll bar is inside
    };
    // Each known once the control has drawn it.
    struct Covered {
        std::optional<COLORREF> outer, inner;  // its border where the outline goes, without the focus
        std::optional<COLORREF> scrollTrack;   // its scroll bar's track
        friend bool operator==(const Covered&, const Covered&) = default;
    };
    virtual FocusCue focusCue(HWND control, const Covered& covered) const = 0;
    virtual int focusCueWidth() const = 0;  // pixels at the window's DPI
};

// Gives a control of the window the jobs its class does not do, in one
// subclass (comctl32's) with one procedure:
// - the keyboard focus shown as an outline, which Windows' dotted rectangle
//   is too faint for. A list or the text box scrolls its client area, so its
//   outline is drawn on its border, which does not scroll; an option does
//   not scroll and is outlined inside;
// - the text box's keys in a dialog: entering it by Tab keeps its caret and
//   scroll position instead of selecting it all, and Escape, which a
//   multi-line edit turns into closing its dialog, does nothing;
// - its accessible object, with the name and description the host gives;
// - on an option or a column without the focus, a click that chooses first
//   and moves the focus after, so that a screen reader says the new answer
//   once.
// Everything else about the keyboard (Tab, Shift+Tab, the arrows in a frame,
// the focus kept while another window is active, Escape and Enter doing
// nothing elsewhere) is the dialog manager's.
void giveControlItsJobs(HWND control, layout::Kind kind, ControlHost* host);

}  // namespace antropo
