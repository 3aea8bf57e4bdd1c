// The program's keys, for every display: one table says what each key does on the screen shown,
// in the window (and the page, which uses the window's keys) and in the terminal, and one table
// describes the keys for --help, the README and the manual page. A display translates its own
// key codes (SDL's, curses', the page's key names) into the names here, says what the screen
// shows (KeyContext) and carries out the action that MapKey gives.
//
// What both share: Esc is the Back key, F1 and F2 the soft keys, Tab and Shift+Tab move through
// the form, Enter on the catalogue's list is its right soft key ("Select"), Up and Down in a field
// go to the previous or next field, Backspace, Delete, Home and End edit, "." is the menu's
// "Decimal Point". Where they differ: the window selects with Shift and uses the desktop's
// clipboard (Ctrl+C, Ctrl+V, Shift+Insert), and leaves Alt and the system key to the desktop; the
// terminal has Ctrl+L and Ctrl+R for soft keys that do not reach it, ends the program on Ctrl+C,
// stops it on Ctrl+Z, and chooses in the open pop-up with its keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/device.h"

namespace zk::device {

// --- Keys and what the screen shows ------------------------------------------------------------

// A key by what it is, not by any display's code for it.
enum class KeyName {
    Character, // a character typed (ch): text for the focused field
    Letter,    // the key of a letter (ch, lower case), as it counts with Ctrl held
    Enter,
    Escape,
    Backspace,
    Delete,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    F1,
    F2,
    Other,
};

enum KeyModifier : unsigned {
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
    kSystem = 8, // the desktop's own key (Super, Meta, Command)
};

struct KeyPress {
    KeyName name = KeyName::Other;
    unsigned modifiers = 0; // KeyModifier bits
    char32_t ch = 0;        // Character and Letter
};

// The display whose keys are meant: the window's are also the page's.
enum class KeyDisplay { Window, Terminal };

// What the screen shows, as far as a key's meaning depends on it. Each display fills it in from
// what it reads of the screen.
struct KeyContext {
    std::optional<ControlKind> focus;  // the focused control's kind, if any
    bool onSpinArrows = false;         // the focus is on a spin selector's arrows (the terminal's)
    bool onList = false;               // Enter acts on a list view (the catalogue's)
    bool rightKeyIsCommand = false;    // the right soft key sends a command (opens no pop-up)
    bool hasPopupKey = false;          // a soft key opens a pop-up (the menu)
    int softKeys = 0;                  // how many soft keys the menu bar has
    std::vector<std::u16string> popup; // the open pop-up's items; empty when none is open
    int popupIndex = 0;                // the pop-up's highlighted item (the terminal's)
};

struct KeyAction {
    enum class Kind {
        Nothing,
        Character,    // ch to the focused control
        Key,          // key pressed and released
        SoftKey,      // index: 0 left, 1 right
        DecimalPoint, // the menu's "Decimal Point" when it has one, else the "." character
        PopupClose,   // closes the open pop-up, and is used up by that
        // The window's (and the page's)
        Copy,      // the focused field's selection (or its whole text) to the clipboards
        Paste,     // the system's clipboard to the program's, then Ctrl+V
        SelectAll, // the whole text of the focused field; elsewhere the program's Ctrl+A
        // The terminal's
        SpinStep,  // step the focused spin selector by its arrows (next or not)
        PopupMove, // index: -1 up, +1 down
        PopupTake, // index: the item
        Quit,      // end the program (Ctrl+C)
        Suspend,   // stop until the shell continues the program (Ctrl+Z)
    };
    Kind kind = Kind::Nothing;
    Key key = Key::Enter;
    char32_t ch = 0;
    int index = 0;
    bool next = false;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

inline constexpr char16_t kDecimalPointItem[] = u"Decimal Point";

// What a key does in a display on the screen described.
KeyAction MapKey(KeyDisplay display, const KeyPress& press, const KeyContext& context);

// --- The table itself, and as people read it -----------------------------------------------

// A key with the modifiers a row of the table asks for: Ctrl must be as given, Shift only where
// the row asks for it (elsewhere it is ignored), and ch names a letter or a typed character (0:
// any character).
struct KeyChord {
    KeyName name = KeyName::Other;
    unsigned modifiers = 0;
    char32_t ch = 0;

    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// Every chord the table gives a meaning in a display, in the table's order, once each.
std::vector<KeyChord> BoundChords(KeyDisplay display);

// One row of a display's key table: the keys, and what they do (`code` marks a literal), as
// --help, the README and the manual page show it.
struct KeyHelp {
    const char* keys;
    const char* does;
};

// The rows of a display's key table, in the order they are shown.
std::vector<KeyHelp> KeyHelpOf(KeyDisplay display);

} // namespace zk::device
