// The narrow interface between the platform's core and a display (headless script driver,
// desktop window, terminal). A display hands the core user input; the core tells the display when
// it waits for input and hands it frames to show. Nothing in the program includes this header.
//
// Input calls queue the input as a handheld's input system would; the core carries it out, with
// every message it causes, before it next asks the display for input (WaitForInput). So a
// display that delivers one input per WaitForInput call sees each input carried out completely.
// What a display reads back of the screen's state is in device/inspection.h.
//
// A display sees the layers below only through this interface (and the small bottom layers:
// unicode, the loader, gdi's pixels); the build hides the core's headers from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/inspection.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/api.h"

namespace zk::device {

// --- What a display implements ---------------------------------------------------------------

// What the core waits on for input: a display (script driver, desktop window, terminal, page).
class Display {
  public:
    virtual ~Display() = default;
    // Called by the core when its message queue is empty and it must wait. The display delivers
    // input (the input calls below) and returns; if it delivers nothing, the core calls again.
    // To stop the program, a display calls RequestStop.
    virtual void WaitForInput() = 0;
    // Something on the screen changed: a display that shows the screen composes it again
    // (Compose) before it next shows it. Headless runs ignore it.
    virtual void Invalidate() {}
    // A control refused a typed character (a number-only field given a letter), where the
    // handheld beeps: a display gives a short sign, so the dropped key does not go unnoticed.
    virtual void InputRefused(HWND /*control*/) {}
    // Whether the display shows the painted screen. The core paints windows while it waits only
    // for one that does; for one that does not (a script run, the terminal's character cells),
    // windows are painted when a frame is composed (Compose, as for a screenshot), so that a run
    // that takes no picture draws nothing.
    virtual bool ShowsPaintedScreen() const { return true; }
};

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

// Puts the platform back as it is at start: destroys every window, then clears the run state
// that each layer registered (core/run_state.h): the message queue, the quit and stop state, the
// focus, the key state, the clipboard, the display, the input panel's Shift latch and the rest.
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

// --- The screen ------------------------------------------------------------------------------

// A composed frame, (240 x 320) x scale pixels, 0x00RRGGBB in top-down rows whose stride is the
// width, and where it differs from the frame the Compose before gave: a rectangle in the frame's
// pixels (all of the frame at first and after a change of scale; empty when nothing changed).
// The frame stays valid until the next Compose or SetScale.
struct Frame {
    const gdi::Framebuffer& pixels;
    RECT changed;
};
// Paints every window that still needs it and composes the handheld's screen (only what changed
// since the last Compose is composed again).
Frame Compose();
// Sets the screen's scale; every window is then painted again at the new scale.
void SetScale(int scale);
// Sets the screen's height (240 wide, from 320 up): the shell's bars and full-screen forms
// follow its bottom.
void SetScreenHeight(int height);
// Composes the screen and writes it as a PNG image at `path`; gives an error message on failure
// or refusal, with nothing changed.
std::optional<std::string> SaveScreenshot(const std::string& path);

// A window's title as the navigation bar shows it (its text, as GetWindowTextW gives it).
std::u16string WindowTitle(HWND hwnd);

// --- Other running instances ----------------------------------------------------------------

// Whether this process takes part in the per-user instance registry (the window does; the
// terminal and script runs do not): a second start then brings this one forward instead. `place`
// is where its windows show ("DISPLAY=:0"): a start finds only an instance on the same place.
void TakePartInInstanceRegistry(bool takePart, std::string_view place = {});
// When this start found the user's window already open on its place and brought it forward
// instead of opening another: the process it handed over to and where that window shows.
struct Handover {
    long process = 0;
    std::string place;
};
std::optional<Handover> HandedOver();
// A descriptor to wait on for requests from other instances (-1 when none), and the handling of
// what has arrived, without waiting: a request to come forward activates the program's window and
// calls bringToFront (for the display to raise itself).
int InstanceRequestDescriptor();
void HandleInstanceRequests(void (*bringToFront)());

// The size of the handheld's screen in pixels (the height it has unless a display asks for a
// taller one, and the tallest) and the parts of it the shell keeps.
using look::kMaxScreenHeight;
using look::kMenuBarHeight;
using look::kNavigationBarHeight;
using look::kScreenHeight;
using look::kScreenWidth;

} // namespace zk::device
