// The handheld's whole screen as a display shows it: the windows the core has painted, with the
// parts the shell draws itself around and over them. From top to bottom: the navigation bar (the
// active window's title), the full-screen form, the input panel (a keyboard, while it is raised)
// and the menu bar with its two soft keys and the input-panel button between them; the menu
// bar's pop-up lies over everything.
//
// A display calls Compose when the core told it that the screen changed (Display::Invalidate)
// and it is about to show the screen, typically in WaitForInput; the script driver does the same
// for its screenshots.
#pragma once

#include <optional>
#include <string>

#include "gdi/gdi.h"
#include "platform/api.h"
#include "screen/input_panel.h"

namespace zk::screen {

// Where the shell's own parts stand, in logical screen pixels: the bottom ones along the
// screen's bottom, whatever its height.
RECT NavigationBarRect();
RECT MenuBarRect();
RECT InputPanelRect();       // above the menu bar, over the lower part of the form
RECT InputPanelButtonRect(); // in the middle of the menu bar

// A composed frame, (240 x gdi::ScreenHeight()) x scale pixels, 0x00RRGGBB in top-down rows whose
// stride is the width, and where it differs from the frame the Compose before gave: a rectangle in
// the frame's pixels (all of the frame at first and after a change of scale; empty when nothing
// changed). Outside it, the frame is as it was. The frame stays valid until the next Compose or
// gdi::SetScale.
struct Composed {
    const gdi::Framebuffer& frame;
    RECT changed;
};

// Paints every window that still needs it, then composes the frame: the windows in their
// stacking order, the navigation bar, the input-panel button, the input panel when it is raised,
// and the open pop-up on top. The frame is kept from one Compose to the next, and only what
// changed since is composed again: where windows drew, and where windows appeared, went or
// moved, the navigation bar's title, the input panel and its button, or the pop-up changed.
Composed Compose();

// The same frame composed whole, from scratch, into a framebuffer of its own; Compose's frame is
// left as it is. The check that composing only what changed misses nothing.
gdi::Framebuffer ComposeAfresh();

// Sets the screen's scale (gdi::SetScale); every window is then painted again at the new scale.
void SetScale(int scale);

// Sets the screen's height (gdi::SetScreenHeight, 320 and up): the menu bar, the input panel and
// full-screen forms follow its bottom (shell::FollowScreen), and every window is painted again.
void SetScreenHeight(int height);

// A tap on a part of the screen the shell draws itself: the input-panel button toggles the
// panel, a key of the raised panel types (a character to the focused control, backspace as the
// Backspace key). Gives false when the point falls on none of them, and the tap is the windows'.
bool TapShellPart(POINT screenPoint, const PanelInput& input);

// Composes the screen and writes it as an 8-bit RGB PNG image at `path` (through a temporary
// file beside it, renamed into place once complete), a new file or one replacing a regular file
// the user may write. Gives an error message on failure or refusal, with nothing changed.
std::optional<std::string> SaveScreenshot(const std::string& path);

} // namespace zk::screen
