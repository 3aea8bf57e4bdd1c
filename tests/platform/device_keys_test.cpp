// The program's key table: the window's and the terminal's keys side by side, so that a change
// to one display's keys shows wherever it would also change (or no longer match) the other's;
// and the key help that --help, the README and the manual page show, against the keys bound.
#include "device/keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace zk::device {
namespace {

using Kind = KeyAction::Kind;

// A named key with the given modifiers and no character.
KeyPress Named(KeyName name, unsigned modifiers = 0) {
    return {name, modifiers, 0};
}
// A Ctrl chord on a letter given in lower case, which is how HelpName expects letters ('c' becomes
// "Ctrl+C").
KeyPress CtrlLetter(char letter) {
    return {KeyName::Letter, kCtrl, static_cast<char32_t>(letter)};
}
// A typed character with no modifiers; rows about typed text use this kind of press.
KeyPress Typed(char32_t ch) {
    return {KeyName::Character, 0, ch};
}

// Designated initializers leave the other KeyAction fields at their defaults, so each row spells
// out only the fields that matter to it.
KeyAction Press(Key key) {
    return {.kind = Kind::Key, .key = key};
}
KeyAction Soft(int index) {
    return {.kind = Kind::SoftKey, .index = index};
}
KeyAction Make(Kind kind, int index = 0) {
    return {.kind = kind, .index = index};
}

// Screens, as both displays describe them: the catalogue (its right key "Select"), a calculator
// with the focus on a field, a button or a spin selector's arrows (its right key "Menu"), and
// the same with the menu open.
enum class Place { Catalogue, Field, Button, SpinArrows, MenuOpen };

// Both displays get two soft keys. The catalogue focuses a list view and its right key is a
// command. Every other place has a popup key and focuses an edit field, except a button or the
// spin arrows, which focus a list.
KeyContext ContextOf(Place place) {
    KeyContext context;
    context.softKeys = 2;
    if (place == Place::Catalogue) {
        context.focus = ControlKind::ListView;
        context.onList = true;
        context.rightKeyIsCommand = true;
        return context;
    }
    context.hasPopupKey = true;
    context.focus = place == Place::Button       ? ControlKind::Button
                    : place == Place::SpinArrows ? ControlKind::List
                                                 : ControlKind::Edit;
    context.onSpinArrows = place == Place::SpinArrows;
    // The open menu has two entries, and in the table the point takes index 1, the "Decimal Point"
    // entry.
    if (place == Place::MenuOpen) context.popup = {u"BackSpace", u"Decimal Point"};
    return context;
}

// One row of the table: the key, the screen it is pressed on, and the action each display should
// map it to.
struct SideBySide {
    const char* what;
    KeyPress press;
    Place place;
    KeyAction window;
    KeyAction terminal;
};

// Rows where the two actions match come first, then rows where the displays differ. An empty {}
// expects KeyAction{}, the value a test below also treats as doing nothing.
const SideBySide kKeys[] = {
    // Alike
    {"Esc is the Back key", Named(KeyName::Escape), Place::Field, Press(Key::Back),
     Press(Key::Back)},
    {"Esc closes the open menu", Named(KeyName::Escape), Place::MenuOpen, Make(Kind::PopupClose),
     Make(Kind::PopupClose)},
    {"F1 is the left soft key", Named(KeyName::F1), Place::Field, Soft(0), Soft(0)},
    {"F2 is the right soft key", Named(KeyName::F2), Place::Catalogue, Soft(1), Soft(1)},
    {"Enter on the catalogue is its Select", Named(KeyName::Enter), Place::Catalogue, Soft(1),
     Soft(1)},
    {"Enter pushes a button", Named(KeyName::Enter), Place::Button, Press(Key::Enter),
     Press(Key::Enter)},
    {"Tab", Named(KeyName::Tab), Place::Field, Press(Key::Tab), Press(Key::Tab)},
    {"Shift+Tab", Named(KeyName::Tab, kShift), Place::Field, Press(Key::ShiftTab),
     Press(Key::ShiftTab)},
    {"Up in a field goes to the field before", Named(KeyName::Up), Place::Field,
     Press(Key::ShiftTab), Press(Key::ShiftTab)},
    {"Down in a field goes to the next", Named(KeyName::Down), Place::Field, Press(Key::Tab),
     Press(Key::Tab)},
    {"Left moves the caret", Named(KeyName::Left), Place::Field, Press(Key::Left),
     Press(Key::Left)},
    {"Down moves through the catalogue", Named(KeyName::Down), Place::Catalogue, Press(Key::Down),
     Press(Key::Down)},
    {"Backspace", Named(KeyName::Backspace), Place::Field, Press(Key::Backspace),
     Press(Key::Backspace)},
    {"Delete", Named(KeyName::Delete), Place::Field, Press(Key::Delete), Press(Key::Delete)},
    {"Home", Named(KeyName::Home), Place::Field, Press(Key::Home), Press(Key::Home)},
    {"End", Named(KeyName::End), Place::Field, Press(Key::End), Press(Key::End)},
    {"a digit is typed",
     Typed(U'7'),
     Place::Field,
     {.kind = Kind::Character, .ch = U'7'},
     {.kind = Kind::Character, .ch = U'7'}},
    {"a character past U+FFFF is typed whole",
     Typed(U'\U0001F600'),
     Place::Field,
     {.kind = Kind::Character, .ch = U'\U0001F600'},
     {.kind = Kind::Character, .ch = U'\U0001F600'}},
    {"a space is typed (a number-only field refuses it)",
     Typed(U' '),
     Place::Field,
     {.kind = Kind::Character, .ch = U' '},
     {.kind = Kind::Character, .ch = U' '}},
    {"a control character is no text", Typed(0x07), Place::Field, {}, {}},
    {"the last control character is no text", Typed(0x1F), Place::Field, {}, {}},
    {"Page Down moves through the catalogue", Named(KeyName::PageDown), Place::Catalogue,
     Press(Key::PageDown), Press(Key::PageDown)},
    {"Page Up moves through the catalogue", Named(KeyName::PageUp), Place::Catalogue,
     Press(Key::PageUp), Press(Key::PageUp)},
    {"End in the catalogue goes to the last row", Named(KeyName::End), Place::Catalogue,
     Press(Key::End), Press(Key::End)},
    {"a letter in the catalogue goes to the list",
     Typed(U'h'),
     Place::Catalogue,
     {.kind = Kind::Character, .ch = U'h'},
     {.kind = Kind::Character, .ch = U'h'}},
    {"the point is the menu's Decimal Point",
     Typed(U'.'),
     Place::Field,
     {.kind = Kind::DecimalPoint, .ch = U'.'},
     {.kind = Kind::DecimalPoint, .ch = U'.'}},
    {"the point in the catalogue is a character",
     Typed(U'.'),
     Place::Catalogue,
     {.kind = Kind::Character, .ch = U'.'},
     {.kind = Kind::Character, .ch = U'.'}},
    {"Ctrl+Q is the program's", CtrlLetter('q'), Place::Field, Press(Key::CtrlQ),
     Press(Key::CtrlQ)},
    {"Alt is the desktop's", Named(KeyName::F1, kAlt), Place::Field, {}, {}},
    {"Ctrl with an arrow does nothing", Named(KeyName::Left, kCtrl), Place::Field, {}, {}},
    // Different
    {"Up on a button", Named(KeyName::Up), Place::Button, Press(Key::Up), Press(Key::ShiftTab)},
    {"Right on a button", Named(KeyName::Right), Place::Button, Press(Key::Right), Press(Key::Tab)},
    {"Right on a spin selector's arrows",
     Named(KeyName::Right),
     Place::SpinArrows,
     Press(Key::Right),
     {.kind = Kind::SpinStep, .next = true}},
    {"Shift+Home selects in the window only", Named(KeyName::Home, kShift), Place::Field,
     Press(Key::ShiftHome), Press(Key::Home)},
    {"Up with the menu open", Named(KeyName::Up), Place::MenuOpen, Press(Key::ShiftTab),
     Make(Kind::PopupMove, -1)},
    {"Enter with the menu open", Named(KeyName::Enter), Place::MenuOpen, Press(Key::Enter),
     Make(Kind::PopupTake, 0)},
    {"F2 with the menu open", Named(KeyName::F2), Place::MenuOpen, Soft(1), Make(Kind::PopupClose)},
    {"the point with the menu open",
     Typed(U'.'),
     Place::MenuOpen,
     {.kind = Kind::DecimalPoint, .ch = U'.'},
     Make(Kind::PopupTake, 1)},
    {"Ctrl+C", CtrlLetter('c'), Place::Field, Make(Kind::Copy), Make(Kind::Quit)},
    {"Ctrl+V", CtrlLetter('v'), Place::Field, Make(Kind::Paste), Press(Key::CtrlV)},
    {"Ctrl+A", CtrlLetter('a'), Place::Field, Make(Kind::SelectAll), Press(Key::CtrlA)},
    {"Ctrl+L", CtrlLetter('l'), Place::Field, {}, Soft(0)},
    {"Ctrl+R", CtrlLetter('r'), Place::Field, {}, Soft(1)},
    {"Ctrl+Z", CtrlLetter('z'), Place::Field, {}, Make(Kind::Suspend)},
    {"Shift+Insert", Named(KeyName::Insert, kShift), Place::Field, Make(Kind::Paste), {}},
};

TEST(KeyTable, TheWindowAndTheTerminalAgreeWhereTheyShouldAndDifferWhereTheyDo) {
    for (const SideBySide& c : kKeys) {
        // SCOPED_TRACE adds the row's description to any failure in this pass of the loop.
        SCOPED_TRACE(c.what);
        // Both displays map the same chord in the same context, so any difference comes from the
        // display alone.
        const KeyContext context = ContextOf(c.place);
        const KeyAction window = MapKey(KeyDisplay::Window, c.press, context);
        const KeyAction terminal = MapKey(KeyDisplay::Terminal, c.press, context);
        // The fields are streamed as numbers so that a failing row shows which part of the action
        // differs.
        EXPECT_EQ(window, c.window) << "window: kind " << static_cast<int>(window.kind) << ", key "
                                    << static_cast<int>(window.key) << ", index " << window.index;
        EXPECT_EQ(terminal, c.terminal)
            << "terminal: kind " << static_cast<int>(terminal.kind) << ", key "
            << static_cast<int>(terminal.key) << ", index " << terminal.index;
    }
}

TEST(KeyTable, ASoftKeyTheMenuBarLacksDoesNothing) {
    // Unlike ContextOf, this context leaves softKeys unset, so F2 names a soft key the bar does
    // not have.
    KeyContext noMenuBar;
    noMenuBar.focus = ControlKind::Edit;
    for (KeyDisplay display : {KeyDisplay::Window, KeyDisplay::Terminal})
        EXPECT_EQ(MapKey(display, Named(KeyName::F2), noMenuBar), KeyAction{});
}

// --- The help against the table ----------------------------------------------------------------

const char* NameOf(KeyName name) {
    // Names are spelled as the help rows write them. Any other name gives "?", which then shows in
    // the comparison as a name of its own.
    switch (name) {
    case KeyName::Enter: return "Enter";
    case KeyName::Escape: return "Esc";
    case KeyName::Backspace: return "Backspace";
    case KeyName::Delete: return "Delete";
    case KeyName::Insert: return "Insert";
    case KeyName::Left: return "Left";
    case KeyName::Right: return "Right";
    case KeyName::Up: return "Up";
    case KeyName::Down: return "Down";
    case KeyName::Home: return "Home";
    case KeyName::End: return "End";
    case KeyName::PageUp: return "Page Up";
    case KeyName::PageDown: return "Page Down";
    case KeyName::Tab: return "Tab";
    case KeyName::F1: return "F1";
    case KeyName::F2: return "F2";
    default: return "?";
    }
}

// A chord as the help names it: "Ctrl+C", "Shift+Tab", "." for the point, "digits" for any
// character typed.
std::string HelpName(const KeyChord& chord) {
    std::string name;
    // Ctrl is written before Shift, so a chord with both reads "Ctrl+Shift+...".
    if (chord.modifiers & kCtrl) name += "Ctrl+";
    if (chord.modifiers & kShift) name += "Shift+";
    // Letters are stored in lower case, and 'c' - 'a' + 'A' gives 'C'.
    if (chord.name == KeyName::Letter) return name + static_cast<char>(chord.ch - 'a' + 'A');
    if (chord.name == KeyName::Character)
        return chord.ch == 0 ? "digits" : std::string(1, static_cast<char>(chord.ch));
    return name + NameOf(chord.name);
}

// The keys a help row names: "F1 (or Ctrl+L)" names F1 and Ctrl+L, "digits, `.`" digits and ".";
// "mouse" is no key.
std::vector<std::string> NamedInHelp(std::string keys) {
    std::string plain;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // " (or " becomes ", " so the alternative key splits off as its own name. Adding 4 here
        // and 1 in the loop's ++ skips the five matched characters.
        if (keys.compare(i, 5, " (or ") == 0) {
            plain += ", ";
            i += 4;
        } else if (keys[i] != '`' && keys[i] != ')') {
            plain += keys[i];
        }
    }
    std::vector<std::string> names;
    // The <= test lets an empty row still yield one empty name. When find fails, the text after
    // the last ", " becomes the final name.
    for (std::size_t start = 0; start <= plain.size();) {
        std::size_t end = plain.find(", ", start);
        if (end == std::string::npos) end = plain.size();
        names.push_back(plain.substr(start, end - start));
        // The next name starts after the two characters of ", ".
        start = end + 2;
    }
    // The help names the mouse, but it is no key, so it is left out of the comparison.
    std::erase(names, "mouse");
    return names;
}

class KeyHelpOfDisplay : public testing::TestWithParam<KeyDisplay> {};

TEST_P(KeyHelpOfDisplay, DescribesEveryKeyBoundAndNoOther) {
    // Every chord the display binds, named the way the help would name it.
    std::set<std::string> bound;
    for (const KeyChord& chord : BoundChords(GetParam()))
        bound.insert(HelpName(chord));
    std::set<std::string> described;
    for (const KeyHelp& row : KeyHelpOf(GetParam()))
        for (const std::string& name : NamedInHelp(row.keys))
            described.insert(name);
    // The check runs both ways: each bound chord must appear in some help row, and each name in
    // the help must be bound.
    for (const std::string& name : bound)
        EXPECT_TRUE(described.count(name)) << name << " is bound but no help row names it";
    for (const std::string& name : described)
        EXPECT_TRUE(bound.count(name)) << "the help names " << name << ", which is not bound";
}

// The README shows each display's key table as it is, row by row, under its own heading row.
TEST_P(KeyHelpOfDisplay, IsTheReadmesTable) {
    // Each display's table is found by its own heading row.
    const std::string heading =
        GetParam() == KeyDisplay::Window ? "| Key | In the window |" : "| Key | In the terminal |";
    std::ifstream readme(ZK_README);
    ASSERT_TRUE(readme) << ZK_README;
    std::vector<std::string> rows;
    bool inTable = false, found = false;
    for (std::string line; std::getline(readme, line);) {
        // After the heading, lines starting with "| " are rows and the separator row is skipped.
        // Any other line ends the table, and the loop breaks there.
        if (line == heading)
            inTable = found = true;
        else if (inTable && line.rfind("| ", 0) == 0)
            rows.push_back(line);
        else if (inTable && line != "|---|---|")
            break;
    }
    // found is set only when the exact heading line appears.
    ASSERT_TRUE(found) << "README.md has no table headed " << heading;
    std::vector<std::string> expected;
    for (const KeyHelp& row : KeyHelpOf(GetParam()))
        expected.push_back(std::string("| ") + row.keys + " | " + row.does + " |");
    EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(Displays, KeyHelpOfDisplay,
                         testing::Values(KeyDisplay::Window, KeyDisplay::Terminal),
                         [](const testing::TestParamInfo<KeyDisplay>& info) {
                             // Gives the two instances the names "Window" and "Terminal" in the
                             // test names.
                             return info.param == KeyDisplay::Window ? "Window" : "Terminal";
                         });

} // namespace
} // namespace zk::device
