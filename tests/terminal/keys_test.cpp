// What each key does on the screen shown: the catalogue, a calculator with the focus on a
// field, a spin selector (its list or its arrows) or a button, and a calculator whose menu is
// open.
#include "display/terminal/keys.h"

#include <gtest/gtest.h>

namespace zk::terminal {
namespace {

using device::Key;
using device::KeyAction;
using device::KeyName;
using device::KeyPress;
using Kind = KeyAction::Kind;

// Which focused screen ScreenOf builds. NoMenuBar is a field screen with no soft keys at all.
enum class Place { Catalogue, Field, SpinList, SpinArrows, Button, OpenMenu, NoMenuBar };

// An 80 x 24 screen with a single focused widget: the only things MapKey is given to decide from.
Screen ScreenOf(Place place) {
    Screen screen;
    screen.columns = 80;
    screen.lines = 24;
    Widget focus;
    focus.focused = true;
    switch (place) {
    case Place::Catalogue:
        // Of the soft keys' three members, the third is opensPopup; only the Menu key sets it.
        screen.softKeys = {{u"Close", true, false}, {u"Select", true, false}};
        focus.kind = WidgetKind::Rows;
        break;
    // No soft keys, so the soft-key cases and the decimal-point case must behave without them.
    case Place::NoMenuBar: focus.kind = WidgetKind::Field; break;
    default:
        screen.softKeys = {{u"Close", true, false}, {u"Menu", true, true}};
        // A button place gives a button, field and open-menu places give a field, and both spin
        // places give a spin selector. arrowsFocused tells the two spin places apart.
        focus.kind = place == Place::Button                              ? WidgetKind::Button
                     : place == Place::Field || place == Place::OpenMenu ? WidgetKind::Field
                                                                         : WidgetKind::Spin;
        focus.arrowsFocused = place == Place::SpinArrows;
        break;
    }
    // Only the open-menu place has a pop-up. popupIndex is 0 everywhere, so pop-up moves and takes
    // are relative to the first entry.
    if (place == Place::OpenMenu) screen.popup = {u"BackSpace", u"Decimal Point"};
    screen.popupIndex = 0;
    screen.widgets = {focus};
    return screen;
}

// One expected mapping. key, index and next are compared only for the kinds named beside them, so
// other cases leave the defaults.
struct KeyCase {
    const char* name;
    Place place;
    KeyPress press;
    Kind kind;
    Key key = Key::Enter; // for Kind::Key
    int index = 0;        // for soft keys and the pop-up
    bool next = false;    // for Kind::SpinStep
};

// Prints only the case name in test output, not the whole struct.
void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.name;
}

class KeyOnScreen : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyOnScreen, DoesWhatAPersonExpects) {
    const KeyCase& c = GetParam();
    const KeyAction action = MapKey(ScreenOf(c.place), c.press);
    // The kinds and keys are compared as ints so a mismatch prints numbers rather than raw bytes.
    ASSERT_EQ(static_cast<int>(action.kind), static_cast<int>(c.kind));
    // Each kind is checked on its own payload. Typed characters must come through unchanged in ch,
    // and kinds such as Quit, Suspend, Nothing and PopupClose carry none.
    switch (c.kind) {
    case Kind::Key: EXPECT_EQ(static_cast<int>(action.key), static_cast<int>(c.key)); break;
    case Kind::SoftKey:
    case Kind::PopupMove:
    case Kind::PopupTake: EXPECT_EQ(action.index, c.index); break;
    case Kind::SpinStep: EXPECT_EQ(action.next, c.next); break;
    case Kind::Character:
    case Kind::DecimalPoint: EXPECT_EQ(action.ch, c.press.ch); break;
    default: break;
    }
}

// A key with no modifier and no character.
KeyPress Press(KeyName key) {
    return {key};
}

// A letter key held with Ctrl; the letter is given in lower case.
KeyPress Ctrl(char letter) {
    return {KeyName::Letter, device::kCtrl, static_cast<char32_t>(letter)};
}

// A typed character with no modifier; control characters such as 0x07 go through here too.
KeyPress Type(char32_t ch) {
    return {KeyName::Character, 0, ch};
}

// Down and Up in a field become Tab and ShiftTab, and so do Right and Left on a button. '.' is the
// decimal point only when there are soft keys. With the menu open, PopupMove's index is a step of
// +1 or -1 from the selection, and '.' takes entry 1, the menu's "Decimal Point". F2 closes the
// menu, while F1, digits and Ctrl+C act as they do without it.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnScreen,
    testing::Values(
        // The catalogue
        KeyCase{"CatalogueEnterSelects", Place::Catalogue, Press(KeyName::Enter), Kind::SoftKey,
                Key::Enter, 1},
        KeyCase{"CatalogueDownMovesTheSelection", Place::Catalogue, Press(KeyName::Down), Kind::Key,
                Key::Down},
        KeyCase{"CatalogueUpMovesTheSelection", Place::Catalogue, Press(KeyName::Up), Kind::Key,
                Key::Up},
        KeyCase{"CatalogueF1Closes", Place::Catalogue, Press(KeyName::F1), Kind::SoftKey,
                Key::Enter, 0},
        KeyCase{"CatalogueF2Selects", Place::Catalogue, Press(KeyName::F2), Kind::SoftKey,
                Key::Enter, 1},
        KeyCase{"CtrlLIsTheLeftSoftKey", Place::Catalogue, Ctrl('l'), Kind::SoftKey, Key::Enter, 0},
        KeyCase{"CtrlRIsTheRightSoftKey", Place::Field, Ctrl('r'), Kind::SoftKey, Key::Enter, 1},
        KeyCase{"CataloguePointIsACharacter", Place::Catalogue, Type(U'.'), Kind::Character},
        KeyCase{"CatalogueLetterFindsARow", Place::Catalogue, Type(U'h'), Kind::Character},
        KeyCase{"CataloguePageDown", Place::Catalogue, Press(KeyName::PageDown), Kind::Key,
                Key::PageDown},
        KeyCase{"CataloguePageUp", Place::Catalogue, Press(KeyName::PageUp), Kind::Key,
                Key::PageUp},
        KeyCase{"CatalogueHome", Place::Catalogue, Press(KeyName::Home), Kind::Key, Key::Home},
        // A field
        KeyCase{"DigitGoesToTheField", Place::Field, Type(U'7'), Kind::Character},
        KeyCase{"LetterGoesToTheFieldWhichMayDropIt", Place::Field, Type(U'x'), Kind::Character},
        KeyCase{"PointIsTheMenusDecimalPoint", Place::Field, Type(U'.'), Kind::DecimalPoint},
        KeyCase{"PointWithoutAMenuIsACharacter", Place::NoMenuBar, Type(U'.'), Kind::Character},
        KeyCase{"EscIsTheBackKey", Place::Field, Press(KeyName::Escape), Kind::Key, Key::Back},
        KeyCase{"Backspace", Place::Field, Press(KeyName::Backspace), Kind::Key, Key::Backspace},
        KeyCase{"Delete", Place::Field, Press(KeyName::Delete), Kind::Key, Key::Delete},
        KeyCase{"Home", Place::Field, Press(KeyName::Home), Kind::Key, Key::Home},
        KeyCase{"End", Place::Field, Press(KeyName::End), Kind::Key, Key::End},
        KeyCase{"LeftMovesTheCaret", Place::Field, Press(KeyName::Left), Kind::Key, Key::Left},
        KeyCase{"RightMovesTheCaret", Place::Field, Press(KeyName::Right), Kind::Key, Key::Right},
        KeyCase{"DownGoesToTheNextField", Place::Field, Press(KeyName::Down), Kind::Key, Key::Tab},
        KeyCase{"UpGoesToThePreviousField", Place::Field, Press(KeyName::Up), Kind::Key,
                Key::ShiftTab},
        KeyCase{"Tab", Place::Field, Press(KeyName::Tab), Kind::Key, Key::Tab},
        KeyCase{"ShiftTab", Place::Field, {KeyName::Tab, device::kShift}, Kind::Key, Key::ShiftTab},
        KeyCase{"EnterIsTheEnterKey", Place::Field, Press(KeyName::Enter), Kind::Key, Key::Enter},
        KeyCase{"CtrlA", Place::Field, Ctrl('a'), Kind::Key, Key::CtrlA},
        KeyCase{"CtrlQ", Place::Field, Ctrl('q'), Kind::Key, Key::CtrlQ},
        KeyCase{"CtrlV", Place::Field, Ctrl('v'), Kind::Key, Key::CtrlV},
        KeyCase{"CtrlCEndsTheProgram", Place::Field, Ctrl('c'), Kind::Quit},
        KeyCase{"CtrlZStopsTheProgram", Place::Field, Ctrl('z'), Kind::Suspend},
        KeyCase{"ControlCharactersAreDropped", Place::Field, Type(0x07), Kind::Nothing},
        KeyCase{"UnknownKeysAreDropped", Place::Field, Press(KeyName::Other), Kind::Nothing},
        KeyCase{"NoSoftKeysNoSoftKeyTaps", Place::NoMenuBar, Press(KeyName::F1), Kind::Nothing},
        // A spin selector and a button
        KeyCase{"ListLeftStepsThroughTheList", Place::SpinList, Press(KeyName::Left), Kind::Key,
                Key::Left},
        KeyCase{"ListDownStepsThroughTheList", Place::SpinList, Press(KeyName::Down), Kind::Key,
                Key::Down},
        KeyCase{"ArrowsRightTapsTheNextArrow", Place::SpinArrows, Press(KeyName::Right),
                Kind::SpinStep, Key::Enter, 0, true},
        KeyCase{"ArrowsUpTapsThePreviousArrow", Place::SpinArrows, Press(KeyName::Up),
                Kind::SpinStep, Key::Enter, 0, false},
        KeyCase{"ButtonRightGoesToTheNext", Place::Button, Press(KeyName::Right), Kind::Key,
                Key::Tab},
        KeyCase{"ButtonLeftGoesToThePrevious", Place::Button, Press(KeyName::Left), Kind::Key,
                Key::ShiftTab},
        KeyCase{"ButtonEnterPushesIt", Place::Button, Press(KeyName::Enter), Kind::Key, Key::Enter},
        // The open menu
        KeyCase{"MenuDownChooses", Place::OpenMenu, Press(KeyName::Down), Kind::PopupMove,
                Key::Enter, 1},
        KeyCase{"MenuUpChooses", Place::OpenMenu, Press(KeyName::Up), Kind::PopupMove, Key::Enter,
                -1},
        KeyCase{"MenuEnterTakes", Place::OpenMenu, Press(KeyName::Enter), Kind::PopupTake,
                Key::Enter, 0},
        KeyCase{"MenuPointTakesDecimalPoint", Place::OpenMenu, Type(U'.'), Kind::PopupTake,
                Key::Enter, 1},
        KeyCase{"MenuEscCloses", Place::OpenMenu, Press(KeyName::Escape), Kind::PopupClose},
        KeyCase{"MenuF2Closes", Place::OpenMenu, Press(KeyName::F2), Kind::PopupClose},
        KeyCase{"MenuDigitActsAsUsual", Place::OpenMenu, Type(U'5'), Kind::Character},
        KeyCase{"MenuF1ActsAsUsual", Place::OpenMenu, Press(KeyName::F1), Kind::SoftKey, Key::Enter,
                0},
        KeyCase{"MenuCtrlCEndsTheProgram", Place::OpenMenu, Ctrl('c'), Kind::Quit}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// With no widget focused, Enter on the catalogue still maps to a soft-key tap.
TEST(EnterKey, TakesTheCatalogueChoiceWhenNothingHasTheFocus) {
    Screen screen = ScreenOf(Place::Catalogue);
    screen.widgets.front().focused = false;
    EXPECT_EQ(static_cast<int>(MapKey(screen, Press(KeyName::Enter)).kind),
              static_cast<int>(Kind::SoftKey));
}

// When the right soft key opens a menu, Enter is passed on as the Enter key rather than tapping
// that soft key.
TEST(EnterKey, IsTheEnterKeyOnAListViewWhoseRightKeyOpensAMenu) {
    Screen screen = ScreenOf(Place::Catalogue);
    screen.softKeys[1].opensPopup = true;
    const KeyAction action = MapKey(screen, Press(KeyName::Enter));
    EXPECT_EQ(static_cast<int>(action.kind), static_cast<int>(Kind::Key));
    EXPECT_EQ(static_cast<int>(action.key), static_cast<int>(Key::Enter));
}

} // namespace
} // namespace zk::terminal
