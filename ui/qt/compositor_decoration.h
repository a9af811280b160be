#pragma once

namespace antropo {

// Where the window has to draw its own title bar: on a Wayland compositor
// that offers no server-side decorations (weston, mutter) the title bar would
// be Qt's, and Qt 6.4's always offers minimise and maximise and is left out
// of the window's fixed size. Where the compositor decorates (KWin, sway), or
// on X11, the window manager's title bar stays.

// Asks the compositor, before the application object exists: Qt reads
// whether to decorate only from its environment. Qt decorates nothing where
// the compositor leaves the title bar to the window.
void leaveTitleBarToWindow();

// After the application object exists: whether the window draws its title bar.
bool windowDrawsTitleBar();

}  // namespace antropo
