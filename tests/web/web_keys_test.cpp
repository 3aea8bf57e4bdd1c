// The page's keys reach the program's key table as the window's own keys do.
#include "display/web/web_keys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using zk::device::KeyAction;
using zk::device::KeyContext;
using zk::device::KeyDisplay;
using zk::device::KeyName;
using zk::device::KeyPress;
using zk::web::KeyPressOf;

struct NamedKey {
    std::string_view domKey;
    KeyName name;
    // Stays 0 for every name that is not KeyName::Letter, and the test expects ch to be 0 for
    // those.
    char32_t letter = 0;
};

TEST(WebKeys, DomKeyNamesBecomeTheTablesKeys) {
    // Only exact names match: "Enter " with a trailing blank, the empty name and a digit all give
    // KeyName::Other. Letters come back lower case.
    const NamedKey cases[] = {
        {"Enter", KeyName::Enter},
        {"Escape", KeyName::Escape},
        {"Backspace", KeyName::Backspace},
        {"Delete", KeyName::Delete},
        {"Tab", KeyName::Tab},
        {"ArrowLeft", KeyName::Left},
        {"ArrowRight", KeyName::Right},
        {"ArrowUp", KeyName::Up},
        {"ArrowDown", KeyName::Down},
        {"Home", KeyName::Home},
        {"End", KeyName::End},
        {"PageUp", KeyName::PageUp},
        {"PageDown", KeyName::PageDown},
        {"F1", KeyName::F1},
        {"F2", KeyName::F2},
        {"Insert", KeyName::Insert},
        {"c", KeyName::Letter, U'c'},
        {"V", KeyName::Letter, U'v'}, // Ctrl+Shift+V: a letter whatever its case
        {"F3", KeyName::Other},
        {"Shift", KeyName::Other},
        {"5", KeyName::Other},
        {"", KeyName::Other},
        {"Enter ", KeyName::Other},
    };
    for (const NamedKey& c : cases) {
        SCOPED_TRACE(std::string(c.domKey));
        // No modifiers here; only the name and the letter are checked.
        const KeyPress press = KeyPressOf(c.domKey, 0);
        EXPECT_EQ(press.name, c.name);
        EXPECT_EQ(press.ch, c.letter);
    }
}

TEST(WebKeys, ThePagesModifiersActInTheWindowsKeys) {
    KeyContext inField;
    inField.focus = zk::device::ControlKind::Edit;
    // A focused edit with two soft keys, the context in which F1 is expected to give a soft-key
    // action.
    inField.softKeys = 2;
    const auto map = [&](std::string_view key, int modifiers) {
        // Goes through KeyDisplay::Window, the same mapping the desktop window's keys use.
        return zk::device::MapKey(KeyDisplay::Window, KeyPressOf(key, modifiers), inField);
    };
    // With 2 as Ctrl and 1 as Shift, as the Ctrl+Shift+V comment above implies, Ctrl+C copies,
    // Ctrl+Shift+V pastes and Shift+Left extends to ShiftLeft. Bits 4 and 8 each make F1 map to
    // nothing.
    EXPECT_EQ(map("c", 2).kind, KeyAction::Kind::Copy);
    EXPECT_EQ(map("V", 2 | 1).kind, KeyAction::Kind::Paste);
    EXPECT_EQ(map("ArrowLeft", 1).key, zk::device::Key::ShiftLeft);
    EXPECT_EQ(map("F1", 4).kind, KeyAction::Kind::Nothing); // Alt: the browser's own shortcuts
    EXPECT_EQ(map("F1", 8).kind, KeyAction::Kind::Nothing);
    EXPECT_EQ(map("F1", 0).kind, KeyAction::Kind::SoftKey);
    EXPECT_EQ(map("c", 0).kind, KeyAction::Kind::Nothing); // a letter alone comes as text
}

} // namespace
