// The desktop window's keys: SDL's key codes through the program's key table, on the screen shown.
#include "display/desktop/keys.h"

#include <gtest/gtest.h>

namespace zk::desktop {
namespace {

using device::ControlKind;
using device::Key;
using device::KeyAction;
using device::KeyContext;
using Kind = KeyAction::Kind;

// Builds an action for a plain device key. The other fields keep their defaults, and EXPECT_EQ
// compares them too, so a stray index would fail the case.
KeyAction Press(Key key) {
    return {.kind = Kind::Key, .key = key};
}
// Index 0 is the left soft key and 1 the right, as F1 and F2 show in the table.
KeyAction SoftKey(int index) {
    return {.kind = Kind::SoftKey, .index = index};
}
// Used for the kinds that carry neither key nor index, such as Copy, Paste, SelectAll and
// PopupClose.
KeyAction Make(Kind kind) {
    return {.kind = kind};
}

// A screen as the window reads it: the focused control's kind, whether the right soft key sends
// a command (the catalogue's "Select") or opens the menu, and whether the menu is open.
KeyContext Screen(std::optional<ControlKind> focus, bool rightKeyIsCommand, bool menuOpen) {
    KeyContext context;
    context.focus = focus;
    // Only a ListView counts as a list. Both the catalogue and the ListView screen whose right key
    // opens a menu are lists, so Enter is told apart there by rightKeyIsCommand alone.
    context.onList = focus == ControlKind::ListView;
    context.softKeys = 2;
    context.rightKeyIsCommand = rightKeyIsCommand;
    // The opposite of rightKeyIsCommand: a right key that sends a command opens no menu, so such a
    // screen has no popup key.
    context.hasPopupKey = !rightKeyIsCommand;
    // A non-empty popup is what marks the menu as open. With it, Esc only closes it, Up is not a
    // move inside it, and F2 taps the right key again.
    if (menuOpen) context.popup = {u"BackSpace", u"Decimal Point"};
    return context;
}

// The screens the table shares. kNothingFocused has a command right key, yet Enter goes to the
// form there, because nothing focused is a list.
const KeyContext kInField = Screen(ControlKind::Edit, false, false);
const KeyContext kInSpin = Screen(ControlKind::List, false, false);
const KeyContext kInCatalogue = Screen(ControlKind::ListView, true, false);
const KeyContext kOnButton = Screen(ControlKind::Button, false, false);
const KeyContext kNothingFocused = Screen(std::nullopt, true, false);
const KeyContext kMenuOpen = Screen(ControlKind::Edit, false, true);

// what names the case in a failure message, modifiers holds SDL's KMOD bits, and expected is the
// whole action, fields included.
struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 modifiers;
    KeyContext context;
    KeyAction expected;
};

// Each case is mapped on its own, so order does not matter. An expected of {} is the default
// action, which stands for no action. The last case's empty KeyContext stands for a form without a
// menu bar.
const Case kCases[] = {
    {"Backspace edits the field", SDLK_BACKSPACE, KMOD_NONE, kInField, Press(Key::Backspace)},
    {"Delete edits the field", SDLK_DELETE, KMOD_NONE, kInField, Press(Key::Delete)},
    {"Left moves the caret", SDLK_LEFT, KMOD_NONE, kInField, Press(Key::Left)},
    {"Right moves the caret", SDLK_RIGHT, KMOD_NONE, kInField, Press(Key::Right)},
    {"Home", SDLK_HOME, KMOD_NONE, kInField, Press(Key::Home)},
    {"End", SDLK_END, KMOD_NONE, kInField, Press(Key::End)},
    {"Shift+Left selects", SDLK_LEFT, KMOD_LSHIFT, kInField, Press(Key::ShiftLeft)},
    {"Shift+Right selects", SDLK_RIGHT, KMOD_RSHIFT, kInField, Press(Key::ShiftRight)},
    {"Shift+Home selects", SDLK_HOME, KMOD_LSHIFT, kInField, Press(Key::ShiftHome)},
    {"Shift+End selects", SDLK_END, KMOD_LSHIFT, kInField, Press(Key::ShiftEnd)},
    {"Num Lock does not count as a modifier", SDLK_LEFT, KMOD_NUM, kInField, Press(Key::Left)},
    {"Up in a field goes to the control before", SDLK_UP, KMOD_NONE, kInField,
     Press(Key::ShiftTab)},
    {"Down in a field goes to the next control", SDLK_DOWN, KMOD_NONE, kInField, Press(Key::Tab)},
    {"Up steps a spin selector", SDLK_UP, KMOD_NONE, kInSpin, Press(Key::Up)},
    {"Down steps a spin selector", SDLK_DOWN, KMOD_NONE, kInSpin, Press(Key::Down)},
    {"Left steps a spin selector", SDLK_LEFT, KMOD_NONE, kInSpin, Press(Key::Left)},
    {"Down moves the catalogue's selection", SDLK_DOWN, KMOD_NONE, kInCatalogue, Press(Key::Down)},
    {"Page Down moves it by a page", SDLK_PAGEDOWN, KMOD_NONE, kInCatalogue, Press(Key::PageDown)},
    {"Page Up too", SDLK_PAGEUP, KMOD_NONE, kInCatalogue, Press(Key::PageUp)},
    {"End goes to the last row", SDLK_END, KMOD_NONE, kInCatalogue, Press(Key::End)},
    {"Tab", SDLK_TAB, KMOD_NONE, kInField, Press(Key::Tab)},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, kInField, Press(Key::ShiftTab)},
    {"Enter in the catalogue takes its choice", SDLK_RETURN, KMOD_NONE, kInCatalogue, SoftKey(1)},
    {"keypad Enter too", SDLK_KP_ENTER, KMOD_NONE, kInCatalogue, SoftKey(1)},
    {"Enter pushes a focused button", SDLK_RETURN, KMOD_NONE, kOnButton, Press(Key::Enter)},
    {"Enter in a list whose right key opens a menu goes to the form", SDLK_RETURN, KMOD_NONE,
     Screen(ControlKind::ListView, false, false), Press(Key::Enter)},
    {"Enter with nothing focused goes to the form", SDLK_RETURN, KMOD_NONE, kNothingFocused,
     Press(Key::Enter)},
    {"Esc is the Back key", SDLK_ESCAPE, KMOD_NONE, kInField, Press(Key::Back)},
    {"Esc closes an open menu and nothing more", SDLK_ESCAPE, KMOD_NONE, kMenuOpen,
     Make(Kind::PopupClose)},
    {"Up with the menu open is not the terminal's choice in it", SDLK_UP, KMOD_NONE, kMenuOpen,
     Press(Key::ShiftTab)},
    {"F2 with the menu open taps the key again", SDLK_F2, KMOD_NONE, kMenuOpen, SoftKey(1)},
    {"F1 is the left soft key", SDLK_F1, KMOD_NONE, kInField, SoftKey(0)},
    {"F2 is the right soft key", SDLK_F2, KMOD_NONE, kInField, SoftKey(1)},
    {"Ctrl+C copies", SDLK_c, KMOD_LCTRL, kInField, Make(Kind::Copy)},
    {"Ctrl+Insert copies", SDLK_INSERT, KMOD_RCTRL, kInField, Make(Kind::Copy)},
    {"Ctrl+V pastes", SDLK_v, KMOD_LCTRL, kInField, Make(Kind::Paste)},
    {"Shift+Insert pastes", SDLK_INSERT, KMOD_LSHIFT, kInField, Make(Kind::Paste)},
    {"Ctrl+Shift+V pastes too", SDLK_v, KMOD_LCTRL | KMOD_LSHIFT, kInField, Make(Kind::Paste)},
    {"Shift does not change Enter", SDLK_RETURN, KMOD_LSHIFT, kOnButton, Press(Key::Enter)},
    {"Ctrl+A selects everything", SDLK_a, KMOD_LCTRL, kInField, Make(Kind::SelectAll)},
    {"Ctrl+Q is the program's", SDLK_q, KMOD_LCTRL, kInField, Press(Key::CtrlQ)},
    {"Ctrl with another key does nothing", SDLK_x, KMOD_LCTRL, kInField, {}},
    {"Ctrl+Left does not move the caret", SDLK_LEFT, KMOD_LCTRL, kInField, {}},
    {"Alt keys are the desktop's", SDLK_F1, KMOD_LALT, kInField, {}},
    {"Super keys are the desktop's", SDLK_TAB, KMOD_LGUI, kInField, {}},
    {"a letter is text, not a key", SDLK_a, KMOD_NONE, kInField, {}},
    {"a digit is text, not a key", SDLK_5, KMOD_NONE, kInField, {}},
    {"the point is text, not a key", SDLK_PERIOD, KMOD_NONE, kInField, {}},
    {"other function keys do nothing", SDLK_F3, KMOD_NONE, kInField, {}},
    {"a form without a menu bar has no soft keys", SDLK_F1, KMOD_NONE, KeyContext{}, {}},
};

// EXPECT rather than ASSERT, so one run reports every wrong case, not just the first.
TEST(DesktopKeys, EachKeyDoesWhatAPersonExpects) {
    for (const Case& c : kCases) {
        const KeyAction action = MapKey(c.key, c.modifiers, c.context);
        // The kind and key are printed as numbers so the failure shows which enumerator came back.
        EXPECT_EQ(action, c.expected)
            << c.what << ": got kind " << static_cast<int>(action.kind) << ", key "
            << static_cast<int>(action.key) << ", index " << action.index;
    }
}

} // namespace
} // namespace zk::desktop
