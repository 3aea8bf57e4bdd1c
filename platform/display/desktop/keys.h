// The desktop window's keys and what they do, as a person at a desktop expects of the handheld:
// characters go to the focused field (they come as text, not as keys), Backspace, Delete, the
// arrows, Home and End edit it, Tab and Shift+Tab move between controls, the arrows step a
// focused spin selector, Enter pushes the focused button or takes the catalogue's choice, Esc is
// the Back key (or closes an open menu), F1 and F2 are the soft keys. Shift with Left, Right, Home
// or End selects in a field; Ctrl+A selects its whole text; Ctrl+C and Ctrl+V copy and paste
// through the system's clipboard.
#pragma once

#include <SDL.h>

#include <optional>

#include "device/device.h"

namespace zk::desktop {

// What the screen shows, as far as a key's meaning depends on it.
struct KeyContext {
    std::optional<device::ControlKind> focus; // the focused control's kind, if any
    bool rightKeyIsCommand = false; // the right soft key sends a command (opens no pop-up)
    bool popupOpen = false;         // the menu bar's pop-up is open
};

struct KeyAction {
    enum class Kind {
        Nothing,
        Key,        // key pressed and released
        SoftKey,    // softKey: 0 left, 1 right
        Copy,       // the focused field's selection (or its whole text) to the clipboards
        Paste,      // the system's clipboard to the program's, then Ctrl+V
        SelectAll,  // Ctrl+A: the whole text of the focused field; elsewhere the program's Ctrl+A
        ClosePopup, // Esc in the open menu: closes it, and is used up by that
    };
    Kind kind = Kind::Nothing;
    device::Key key = device::Key::Enter;
    int softKey = 0;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// The action of a key press (SDL's key code and modifier state) on the screen described.
KeyAction MapKey(SDL_Keycode key, Uint16 modifiers, const KeyContext& context);

// --- Carrying keys and the wheel out on the screen, for a display that takes SDL's key codes
// (the window, and the page through its key names).

// The screen as a key's meaning depends on it now.
KeyContext CurrentKeyContext();
std::optional<device::ControlState> FocusedControl();
// The soft key that opens the menu bar's pop-up, if one does.
std::optional<int> PopupSoftKey();
void PressAndRelease(device::Key key);
// The wheel at a screen point, one notch: steps the spin selector under it (next: towards its
// next entry), or moves the focused catalogue's selection. Gives whether it did anything.
bool WheelAt(POINT at, bool next);
// Ctrl+A: the whole text of the focused field; elsewhere the program's own Ctrl+A.
void SelectAllInFocus();

// What the keys and the mouse do in the window, for --help: the keys MapKey gives a meaning.
inline constexpr device::KeyHelp kKeyHelp[] = {
    {"mouse", "the stylus: a click is a tap, a double click a double tap; the wheel steps the "
              "spin selector under it and moves through the catalogue"},
    {"F1, F2", "the left and right soft keys (\"Close\"; \"Select\" or \"Menu\")"},
    {"Enter", "\"Select\" in the catalogue; pushes the focused button"},
    {"Tab, Shift+Tab", "the next / previous field"},
    {"Up, Down", "choose a calculator; step the focused spin selector; in a field, the previous / "
                 "next field"},
    {"Left, Right", "step the focused spin selector; move the caret in a field"},
    {"`.`", "\"Decimal Point\" of the menu"},
    {"Esc", "the Back key: deletes the character before the caret; closes the menu"},
    {"Backspace, Delete, Home, End", "edit the focused field; with Shift: select"},
    {"Ctrl+A", "select the whole field"},
    {"Ctrl+C, Ctrl+V", "copy (the selection, or the whole field) and paste, with the desktop"},
};

} // namespace zk::desktop
