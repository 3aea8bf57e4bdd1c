// The screen's state as displays and tests read it: the window the user works in, the input
// panel, and every control of a window with its text, selection, focus and place on the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"

namespace zk::device {

// The window the user works in: the innermost running modal dialog, else the main window.
HWND ActiveWindow();
bool InputPanelRaised();
bool FullScreen(HWND hwnd);

enum class ControlKind { Edit, List, ListView, UpDown, Button, Static, Other };
struct ControlState {
    HWND hwnd = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Other;
    std::u16string text; // a list's: its selected entry's text ("" when none)
    bool enabled = true;
    bool visible = true;
    bool focused = false;
    bool readOnly = false;
    bool framed = true;                  // edits: drawn with a border (a borderless read-only
                                         // edit is a label the program rewrites)
    int selection = -1;                  // lists: the selected index
    std::vector<std::u16string> entries; // lists: the entries in order
    int selStart = 0, selEnd = 0;        // edits: the selection (caret when equal)
    RECT screenRect{};                   // where it stands on the screen, in pixels
};
// How much of a control to read: all of ControlState, or only what it shows in words (hwnd, id,
// kind, visible, focused, readOnly and text; a list's selected entry but not the others), which
// is quicker.
enum class Reading { Whole, Shown };
// Every child control of the window, in creation (template) order.
std::vector<ControlState> Controls(HWND window, Reading reading = Reading::Whole);
std::optional<ControlState> Control(HWND window, int id);
// The first child control of the window of the kind, in creation order (not read), if any.
HWND FirstControlOf(HWND window, ControlKind kind);
// How many entries a list or list view holds.
int EntryCount(HWND list);
// The child control of the window that has the focus, if one has (read alone, not with the rest).
std::optional<ControlState> FocusedControl(HWND window);
// The up-down control of the window that steps the list `list` (whose buddy it is), if any.
HWND SpinArrowsOf(HWND window, HWND list);
const char* ControlKindName(ControlKind kind); // "edit", "list", "listview", "updown", ...

} // namespace zk::device
