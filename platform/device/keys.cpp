#include "device/keys.h"

#include <algorithm>

namespace zk::device {

namespace {

using Kind = KeyAction::Kind;

// --- Chords ----------------------------------------------------------------------------------

constexpr KeyChord Plain(KeyName name) {
    return {name, 0, 0};
}
constexpr KeyChord Shifted(KeyName name) {
    return {name, kShift, 0};
}
constexpr KeyChord Ctrl(char letter) {
    return {KeyName::Letter, kCtrl, static_cast<char32_t>(letter)};
}
constexpr KeyChord Ctrl(KeyName name) {
    return {name, kCtrl, 0};
}
constexpr KeyChord Typed(char32_t ch) {
    return {KeyName::Character, 0, ch};
}
constexpr KeyChord kAnyCharacter = Typed(0);

bool Matches(const KeyChord& chord, const KeyPress& press) {
    return chord.name == press.name && (chord.modifiers & kCtrl) == (press.modifiers & kCtrl) &&
           (press.modifiers & chord.modifiers & kShift) == (chord.modifiers & kShift) &&
           (chord.ch == 0 || chord.ch == press.ch);
}

// --- When a row holds ------------------------------------------------------------------------

using When = bool (*)(const KeyContext&);

constexpr When Always = nullptr;

bool PopupOpen(const KeyContext& c) {
    return !c.popup.empty();
}
std::vector<std::u16string>::const_iterator DecimalPointItem(const KeyContext& c) {
    return std::find(c.popup.begin(), c.popup.end(), kDecimalPointItem);
}
bool PopupHasDecimalPoint(const KeyContext& c) {
    return DecimalPointItem(c) != c.popup.end();
}
bool HasPopupKey(const KeyContext& c) {
    return c.hasPopupKey;
}
// On the catalogue's list, whose right soft key ("Select") takes its choice.
bool OnCommandList(const KeyContext& c) {
    return c.onList && c.rightKeyIsCommand;
}
bool OnSpinArrows(const KeyContext& c) {
    return c.onSpinArrows;
}
bool InField(const KeyContext& c) {
    return c.focus == ControlKind::Edit;
}
// A spin selector's list or a list view: what the arrows step or move through.
bool OnList(const KeyContext& c) {
    return c.focus == ControlKind::List || c.focus == ControlKind::ListView;
}
bool InFieldOrOnList(const KeyContext& c) {
    return InField(c) || OnList(c);
}

// --- What a row does -------------------------------------------------------------------------

using Does = KeyAction (*)(const KeyPress&, const KeyContext&);

template <Kind kind> KeyAction Doing(const KeyPress&, const KeyContext&) {
    return {.kind = kind};
}
template <Key key> KeyAction Pressing(const KeyPress&, const KeyContext&) {
    return {.kind = Kind::Key, .key = key};
}
// A soft key the menu bar has; nothing where it has none.
template <int index> KeyAction SoftKey(const KeyPress&, const KeyContext& c) {
    if (index >= c.softKeys) return {};
    return {.kind = Kind::SoftKey, .index = index};
}
template <bool next> KeyAction SpinStepping(const KeyPress&, const KeyContext&) {
    return {.kind = Kind::SpinStep, .next = next};
}
template <int step> KeyAction PopupMoving(const KeyPress&, const KeyContext&) {
    return {.kind = Kind::PopupMove, .index = step};
}
KeyAction TakeHighlighted(const KeyPress&, const KeyContext& c) {
    return {.kind = Kind::PopupTake, .index = c.popupIndex};
}
KeyAction TakeDecimalPoint(const KeyPress&, const KeyContext& c) {
    return {.kind = Kind::PopupTake,
            .index = static_cast<int>(DecimalPointItem(c) - c.popup.begin())};
}
KeyAction TypeDecimalPoint(const KeyPress& press, const KeyContext&) {
    return {.kind = Kind::DecimalPoint, .ch = press.ch};
}
// A character to the focused field; control characters are no text and go nowhere.
KeyAction TypeIt(const KeyPress& press, const KeyContext&) {
    if (press.ch < 0x20 || press.ch == 0x7F) return {};
    return {.kind = Kind::Character, .ch = press.ch};
}

// --- The table -------------------------------------------------------------------------------

enum Displays : unsigned { kWindow = 1, kTerminal = 2, kBoth = kWindow | kTerminal };

constexpr unsigned Bit(KeyDisplay display) {
    return display == KeyDisplay::Window ? kWindow : kTerminal;
}

struct Binding {
    unsigned displays;
    KeyChord chord;
    When when;
    Does does;
};

using enum KeyName;

// Each key press takes the first row that is for its display, matches it and holds on the screen.
const Binding kBindings[] = {
    // The terminal's own, whatever the screen shows: Ctrl+C ends the program, Ctrl+Z stops it.
    {kTerminal, Ctrl('c'), Always, Doing<Kind::Quit>},
    {kTerminal, Ctrl('z'), Always, Doing<Kind::Suspend>},
    // The open pop-up: Esc closes it. In the terminal its keys choose in it and its own soft key
    // closes it again; any other key acts as usual (and the pop-up closes on its own).
    {kBoth, Plain(Escape), PopupOpen, Doing<Kind::PopupClose>},
    {kTerminal, Plain(Up), PopupOpen, PopupMoving<-1>},
    {kTerminal, Plain(Down), PopupOpen, PopupMoving<+1>},
    {kTerminal, Plain(Enter), PopupOpen, TakeHighlighted},
    {kTerminal, Plain(F2), PopupOpen, Doing<Kind::PopupClose>},
    {kTerminal, Ctrl('r'), PopupOpen, Doing<Kind::PopupClose>},
    {kTerminal, Typed(U'.'), PopupHasDecimalPoint, TakeDecimalPoint},
    // The soft keys: F1 and F2, or in a terminal that keeps those for itself, Ctrl+L and Ctrl+R.
    {kBoth, Plain(F1), Always, SoftKey<0>},
    {kBoth, Plain(F2), Always, SoftKey<1>},
    {kTerminal, Ctrl('l'), Always, SoftKey<0>},
    {kTerminal, Ctrl('r'), Always, SoftKey<1>},
    // Enter takes the catalogue's choice from its list, and elsewhere pushes the focused button.
    {kBoth, Plain(Enter), OnCommandList, SoftKey<1>},
    {kBoth, Plain(Enter), Always, Pressing<Key::Enter>},
    {kBoth, Plain(Escape), Always, Pressing<Key::Back>},
    {kBoth, Shifted(Tab), Always, Pressing<Key::ShiftTab>},
    {kBoth, Plain(Tab), Always, Pressing<Key::Tab>},
    // The arrows. The terminal steps a spin selector whose arrows have the focus by tapping them.
    // Up and Down in a field, which has nothing to move up or down, go to the previous and next
    // control. In the window the arrows otherwise go to the focused control, and with Shift
    // select in a field; in the terminal they step a spin selector's list, move a list view's
    // selection and a field's caret, and elsewhere move through the form.
    {kTerminal, Plain(Left), OnSpinArrows, SpinStepping<false>},
    {kTerminal, Plain(Up), OnSpinArrows, SpinStepping<false>},
    {kTerminal, Plain(Right), OnSpinArrows, SpinStepping<true>},
    {kTerminal, Plain(Down), OnSpinArrows, SpinStepping<true>},
    {kBoth, Plain(Up), InField, Pressing<Key::ShiftTab>},
    {kBoth, Plain(Down), InField, Pressing<Key::Tab>},
    {kWindow, Shifted(Left), Always, Pressing<Key::ShiftLeft>},
    {kWindow, Shifted(Right), Always, Pressing<Key::ShiftRight>},
    {kWindow, Plain(Left), Always, Pressing<Key::Left>},
    {kWindow, Plain(Right), Always, Pressing<Key::Right>},
    {kWindow, Plain(Up), Always, Pressing<Key::Up>},
    {kWindow, Plain(Down), Always, Pressing<Key::Down>},
    {kTerminal, Plain(Left), InFieldOrOnList, Pressing<Key::Left>},
    {kTerminal, Plain(Right), InFieldOrOnList, Pressing<Key::Right>},
    {kTerminal, Plain(Up), OnList, Pressing<Key::Up>},
    {kTerminal, Plain(Down), OnList, Pressing<Key::Down>},
    {kTerminal, Plain(Left), Always, Pressing<Key::ShiftTab>},
    {kTerminal, Plain(Up), Always, Pressing<Key::ShiftTab>},
    {kTerminal, Plain(Right), Always, Pressing<Key::Tab>},
    {kTerminal, Plain(Down), Always, Pressing<Key::Tab>},
    // Editing the focused field; the window selects with Shift.
    {kBoth, Plain(Backspace), Always, Pressing<Key::Backspace>},
    {kBoth, Plain(Delete), Always, Pressing<Key::Delete>},
    {kWindow, Shifted(Home), Always, Pressing<Key::ShiftHome>},
    {kWindow, Shifted(End), Always, Pressing<Key::ShiftEnd>},
    {kBoth, Plain(Home), Always, Pressing<Key::Home>},
    {kBoth, Plain(End), Always, Pressing<Key::End>},
    // Page Up and Page Down move a list view's selection by the rows in view.
    {kBoth, Plain(PageUp), Always, Pressing<Key::PageUp>},
    {kBoth, Plain(PageDown), Always, Pressing<Key::PageDown>},
    // Ctrl keys. The window copies and pastes through the desktop's clipboard and selects the
    // whole field; the terminal, which has no reach to the desktop's clipboard, hands them to
    // the program as they are.
    {kWindow, Ctrl('c'), Always, Doing<Kind::Copy>},
    {kWindow, Ctrl(Insert), Always, Doing<Kind::Copy>},
    {kWindow, Ctrl('v'), Always, Doing<Kind::Paste>},
    {kWindow, Shifted(Insert), Always, Doing<Kind::Paste>},
    {kWindow, Ctrl('a'), Always, Doing<Kind::SelectAll>},
    {kTerminal, Ctrl('a'), Always, Pressing<Key::CtrlA>},
    {kTerminal, Ctrl('v'), Always, Pressing<Key::CtrlV>},
    {kBoth, Ctrl('q'), Always, Pressing<Key::CtrlQ>},
    // Characters go to the focused field; "." is the menu's "Decimal Point" where there is a menu.
    {kBoth, Typed(U'.'), HasPopupKey, TypeDecimalPoint},
    {kBoth, kAnyCharacter, Always, TypeIt},
};

// --- The table as people read it -------------------------------------------------------------

struct HelpRow {
    unsigned displays;
    KeyHelp help;
};

// Each row names the keys it describes as the key table's tests read them: key names joined by
// ", ", "(or KEY)" for a second key, "digits" for characters typed, "mouse" for the mouse.
constexpr HelpRow kHelpRows[] = {
    {kWindow,
     {"mouse", "the stylus: a click is a tap, a double click a double tap; the wheel steps the "
               "spin selector under it and moves through the catalogue"}},
    {kTerminal,
     {"Up, Down, Enter", "choose a calculator in the catalogue and open it (\"Select\")"}},
    {kWindow, {"F1, F2", "the left and right soft keys (\"Close\"; \"Select\" or \"Menu\")"}},
    {kTerminal, {"F1 (or Ctrl+L)", "the left soft key: \"Close\""}},
    {kTerminal,
     {"F2 (or Ctrl+R)", "the right soft key: \"Select\", or \"Menu\" with \"BackSpace\" and "
                        "\"Decimal Point\" (Up, Down and Enter choose in it, Esc closes it)"}},
    {kWindow, {"Enter", "\"Select\" in the catalogue; pushes the focused button"}},
    {kWindow, {"Tab, Shift+Tab", "the next / previous field"}},
    {kWindow,
     {"Up, Down", "choose a calculator; step the focused spin selector; in a field, the previous "
                  "/ next field"}},
    {kWindow, {"Left, Right", "step the focused spin selector; move the caret in a field"}},
    {kBoth,
     {"digits, `.`", "type into the focused field; `.` is the menu's \"Decimal Point\"; in the "
                     "catalogue a letter chooses the next calculator whose name begins with it"}},
    {kBoth,
     {"Home, End, Page Up, Page Down",
      "in the catalogue: the first / last calculator, a page up / down"}},
    {kTerminal,
     {"Tab, Shift+Tab, Up, Down",
      "the next / previous field; on a spin selector (`‹ Volts ›`) the arrows step it"}},
    {kWindow, {"Esc", "the Back key: deletes the character before the caret; closes the menu"}},
    {kTerminal, {"Esc", "the handheld's Back key: deletes the character before the caret"}},
    {kWindow, {"Backspace, Delete, Home, End", "edit the focused field"}},
    {kTerminal, {"Backspace, Delete, Left, Right, Home, End", "edit the focused field"}},
    {kWindow, {"Shift+Left, Shift+Right, Shift+Home, Shift+End", "select in the focused field"}},
    {kWindow, {"Ctrl+A", "select the whole field"}},
    {kWindow,
     {"Ctrl+C, Ctrl+V (or Ctrl+Insert, Shift+Insert)",
      "copy (the selection, or the whole field) and paste, with the desktop"}},
    {kTerminal, {"Ctrl+Z", "stop the program (the shell's `fg` continues it)"}},
    {kTerminal, {"Ctrl+C", "end the program at once (exit code 130)"}},
    {kTerminal,
     {"Ctrl+V", "paste what was copied in the program (the terminal cannot reach the desktop's "
                "clipboard)"}},
    {kTerminal, {"Ctrl+A, Ctrl+Q", "nothing while the catalogue or a calculator is open"}},
    {kWindow, {"Ctrl+Q", "nothing while the catalogue or a calculator is open"}},
    {kTerminal, {"mouse", "a click is a tap: fields, buttons, spin arrows, rows, soft keys"}},
};

} // namespace

KeyAction MapKey(KeyDisplay display, const KeyPress& press, const KeyContext& context) {
    // Alt and the system key are the desktop's (or the browser's) own shortcuts.
    if (press.modifiers & (kAlt | kSystem)) return {};
    for (const Binding& row : kBindings)
        if ((row.displays & Bit(display)) && Matches(row.chord, press) &&
            (row.when == nullptr || row.when(context)))
            return row.does(press, context);
    return {};
}

std::vector<KeyChord> BoundChords(KeyDisplay display) {
    std::vector<KeyChord> chords;
    for (const Binding& row : kBindings)
        if ((row.displays & Bit(display)) &&
            std::find(chords.begin(), chords.end(), row.chord) == chords.end())
            chords.push_back(row.chord);
    return chords;
}

std::vector<KeyHelp> KeyHelpOf(KeyDisplay display) {
    std::vector<KeyHelp> rows;
    for (const HelpRow& row : kHelpRows)
        if (row.displays & Bit(display)) rows.push_back(row.help);
    return rows;
}

} // namespace zk::device
