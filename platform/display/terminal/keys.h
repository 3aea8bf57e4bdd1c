// The terminal's keys and what they do on the screen shown, as a person expects of the
// handheld: characters go to the focused field, Esc is the Back key, F1 and F2 are the soft keys,
// "." is the menu's "Decimal Point", arrows step a spin selector or move through a form, Enter
// pushes a button or takes the catalogue's choice.
#pragma once

#include "display/terminal/screen.h"
#include "device/device.h"

namespace zk::terminal {

enum class TermKey {
    Character, // a character typed (with its code)
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    BackTab, // Shift+Tab
    F1,
    F2,
    CtrlA,
    CtrlC,
    CtrlL, // the left soft key, where F1 does not reach the program
    CtrlQ,
    CtrlR, // the right soft key, where F2 does not reach the program
    CtrlV,
    CtrlZ, // suspend, as in a shell
    Other,
};

struct KeyPress {
    TermKey key = TermKey::Other;
    char32_t ch = 0;
};

struct Action {
    enum class Kind {
        Nothing,
        Character,    // ch to the focused control
        Key,          // key pressed and released
        SpinStep,     // step the focused spin selector by its arrows (next or not)
        SoftKey,      // index: 0 left, 1 right
        DecimalPoint, // the menu's "Decimal Point" when it has one, else the "." character
        PopupMove,    // index: -1 up, +1 down
        PopupTake,    // index: the item
        PopupClose,
        Quit,    // end the program (Ctrl+C)
        Suspend, // stop until the shell continues the program (Ctrl+Z)
    };
    Kind kind = Kind::Nothing;
    device::Key key = device::Key::Enter;
    char32_t ch = 0;
    int index = 0;
    bool next = false;
};

inline constexpr char16_t kDecimalPointItem[] = u"Decimal Point";

Action MapKey(const Screen& screen, KeyPress press);

// What the keys and the mouse do in the terminal: the keys MapKey gives a meaning. --help prints
// it, and the README's key table is this table (a test keeps them equal).
inline constexpr device::KeyHelp kKeyHelp[] = {
    {"Up, Down, Enter", "choose a calculator in the catalogue and open it (\"Select\")"},
    {"F1 (or Ctrl+L)", "the left soft key: \"Close\""},
    {"F2 (or Ctrl+R)", "the right soft key: \"Select\", or \"Menu\" with \"BackSpace\" and "
                       "\"Decimal Point\" (Up, Down and Enter choose in it, Esc closes it)"},
    {"digits, `.`", "type into the focused field; `.` is the menu's \"Decimal Point\""},
    {"Tab, Shift+Tab, Up, Down",
     "the next / previous field; on a spin selector (`‹ Volts ›`) the arrows step it"},
    {"Esc", "the handheld's Back key: deletes the character before the caret"},
    {"Backspace, Delete, Left, Right, Home, End", "edit the focused field"},
    {"Ctrl+Z", "stop the program (the shell's `fg` continues it)"},
    {"Ctrl+C", "end the program at once (exit code 130)"},
    {"mouse", "a click is a tap: fields, buttons, spin arrows, rows, soft keys"},
};

} // namespace zk::terminal
