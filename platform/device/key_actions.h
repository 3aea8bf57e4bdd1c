// Carrying key actions out on the screen, for every display: what the window, the page and the
// terminal do alike (a character, a key, a soft key, the menu's "Decimal Point", closing the
// pop-up; for the window and the page also copy, paste and select-all through the desktop's
// clipboard), and what the window and the page read of the screen for their keys and do with
// the wheel.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "device/device.h"
#include "device/keys.h"

namespace zk::device {

// --- The screen as the window's keys and wheel see it (the window, the page) --------------

// What the screen shows now, as the window's keys depend on it.
KeyContext WindowKeyContext();
// The soft key that opens the menu bar's pop-up, if one does.
std::optional<int> PopupSoftKey();
void PressAndRelease(Key key);
// The wheel at a screen point, one notch: steps the spin selector under it (next: towards its
// next entry), or moves the focused catalogue's selection. Gives whether it did anything.
bool WheelAt(POINT at, bool next);

// --- Carrying actions out -------------------------------------------------------------------

// The desktop's clipboard as a display reaches it: `put` takes a copied text; `take` gives what
// the desktop holds (none: the display brings pasted text itself, through PasteText).
struct SystemClipboard {
    std::function<void(std::u16string_view)> put;
    std::function<std::u16string()> take;
};

class KeyCarrier {
  public:
    explicit KeyCarrier(SystemClipboard clipboard = {}) : clipboard_(std::move(clipboard)) {}

    // Carries out an action that every display does alike (the terminal's own kinds do nothing
    // here); gives whether it gave the core input.
    bool Do(const KeyAction& action);
    // Runs the second half of an action given in two rounds, if one waits; gives whether it
    // gave the core input.
    bool FollowUp();

    // Text typed in the window or the page: its characters are carried out one a round, each as
    // the window's key for it on the screen as it is then.
    void Type(std::u16string_view text);
    // Carries out the next character typed; gives false when none waits.
    bool TypeNext();

    // Pastes a text from the desktop's clipboard into the focused field.
    void PasteText(std::u16string text);

  private:
    bool Copy();
    void TypeDecimalPoint();

    SystemClipboard clipboard_;
    std::deque<char32_t> typed_;
    std::function<bool()> followUp_;
};

} // namespace zk::device
