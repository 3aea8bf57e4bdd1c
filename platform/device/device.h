// The narrow interface between the platform's core and a display (headless script driver,
// desktop window, terminal). A display hands the core user input; the core tells the display when
// it waits for input and hands it frames to show. Nothing in the program includes this header.
//
// Input calls queue the input as a handheld's input system would; the core carries it out, with
// every message it causes, before it next asks the display for input (WaitForInput). So a
// display that delivers one input per WaitForInput call sees each input carried out completely.
// What a display reads back of the screen's state is in device/inspection.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "device/inspection.h"
#include "gdi/look.h"
#include "platform/api.h"

namespace zk::device {

// --- What a display implements ---------------------------------------------------------------

// The core waits on it (core/core.h): WaitForInput when its queue is empty, Invalidate when
// something on the screen changed, InputRefused when a field refused a key.
using core::Display;

// Installs the display the core waits on (nullptr: none; the core then stops at once when idle).
void SetDisplay(Display* display);

// Ends the program from outside (end of a script, a closed window): every modal loop and the
// main loop end as on a quit message with this exit code. The stop holds until Reset: every
// later wait for input ends the same way.
void RequestStop(int exitCode);

// Hands the layers below what the layers above them define: the controls' and the shell's window
// classes to the core, the core's SetForegroundWindow to the instance registry. Called before
// the first window: by the runtime, and by SetDisplay and Reset, which every run and every test
// fixture calls first. A second call does nothing.
void Start();

// Puts the core back as it is at start: destroys every window, empties the message queue, and
// forgets the quit and stop state, the focus, the key state, the clipboard and the display.
// For tests and for a display that runs the program again.
void Reset();

// --- Input -----------------------------------------------------------------------------------

enum class Key {
    Back,      // the hardware Back key
    Backspace, // the input panel's backspace
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    ShiftTab,
    Enter,
    CtrlA,
    CtrlQ,
    CtrlC,
    CtrlV,
    ShiftLeft, // with Shift held: the caret moves and the selection grows or shrinks
    ShiftRight,
    ShiftHome,
    ShiftEnd,
};

// A stylus tap on a window, at a point of its client area (or its centre when omitted).
// An edit takes the focus with the caret where the point falls (the centre or beyond its text:
// after the last character); a button is pushed when enabled; a list takes the focus; an up-down
// arrow steps its buddy.
void TapWindow(HWND hwnd, std::optional<POINT> clientPoint = std::nullopt);
void DoubleTapWindow(HWND hwnd, std::optional<POINT> clientPoint = std::nullopt);
// A tap on a row of a list view (selects it, as a tap on that row would).
void TapListRow(HWND listView, int row);
// A tap on one arrow of an up-down control: next = the arrow that steps to the next entry.
void TapSpinArrow(HWND upDown, bool next);
// A stylus tap at a screen point (hit-tested by the core): for the desktop and terminal.
void TapScreen(POINT screenPoint);
// The second tap of a double tap at a screen point, the first having been a TapScreen there: the
// window under the point gets a double click (WM_LBUTTONDBLCLK, WM_LBUTTONUP) in place of a tap.
void SecondTapScreen(POINT screenPoint);

void InputChar(char16_t ch); // one key of the input panel, to the focused control
void PressKey(Key key);      // key down
void ReleaseKey(Key key);    // key up

// The menu bar of the active window: its two soft keys and the right key's pop-up.
struct SoftKeyInfo {
    std::u16string text;
    bool enabled = false;
    bool opensPopup = false;
};
std::vector<SoftKeyInfo> SoftKeys();         // empty when the active window has no menu bar
void TapSoftKey(int index);                  // 0: left, 1: right (a pop-up key opens its pop-up)
std::vector<std::u16string> PopupItems();    // items of the open pop-up, empty when closed
bool TapPopupItem(std::u16string_view text); // false when no open pop-up has that item
void ClosePopup();

// Selection in the focused edit, as a person dragging the stylus would (end -1: to the end).
void SelectInFocusedEdit(int start, int end);

// The clipboard
void SetClipboardText(std::u16string text);
std::u16string ClipboardText();

// The size of the handheld's screen in pixels and the parts of it the shell keeps.
using look::kMenuBarHeight;
using look::kNavigationBarHeight;
using look::kScreenHeight;
using look::kScreenWidth;

} // namespace zk::device
