// Painting a screen into cells and finding what a click falls on, for a made-up screen that has
// one of everything: a field, a spin selector, a button, a list view, the soft keys and the
// pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/terminal/canvas.h"
#include "display/terminal/screen.h"

namespace zk::terminal {
namespace {

// A text followed by blanks up to `width` cells.
std::u16string Pad(std::u16string text, std::size_t width) {
    // resize both pads and cuts, so text longer than `width` loses its tail and every expected
    // line comes out exactly `width` cells.
    text.resize(width, u' ');
    return text;
}

// Wraps a plain number as an HWND so that widgets carry distinct, comparable handles; nothing here
// treats the value as a window.
HWND Handle(int n) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n));
}

Widget At(WidgetKind kind, int line, int column, int width, int height = 1) {
    Widget widget;
    widget.kind = kind;
    widget.hwnd = Handle(100 + line * 100 + column);
    widget.cells = {line, column, width, height};
    return widget;
}

// The made-up screen's widgets, in order.
enum Part : std::size_t { kLabel, kField, kSpin, kResult, kDisabled, kButton, kRows };

// A 40 x 16 form built afresh for each test, so a test that changes `screen` leaves the others
// untouched.
class MadeUpScreen : public testing::Test {
  protected:
    MadeUpScreen() {
        screen.columns = 40;
        screen.lines = 16;
        screen.title = u"Horse Power Calculator";
        // Only the second key has its third flag set. APopupOfTheLeftSoftKeyOpensOnTheLeft moves
        // that flag to the first key, and the pop-up moves to the left edge with it.
        screen.softKeys = {{u"Close", true, false}, {u"Menu", true, true}};

        Widget label = At(WidgetKind::Label, 2, 0, 6);
        label.text = u"Volts";
        label.lines = {u"Volts"};
        // Right alignment in six cells puts the five letters after one blank: " Volts".
        label.align = Align::Right;

        // "[6789012 ]": twelve digits scrolled by five, so that the caret after the last shows.
        Widget field = At(WidgetKind::Field, 2, 8, 10);
        field.text = u"123456789012";
        field.scroll = 5;
        field.focused = true;
        // The selection covers text indices 6 to 12, that is "7" to "2", which land in columns 8 +
        // 1 + (6 - 5) = 10 to 15. The caret at 12 lands in column 16, the blank after the text.
        field.selStart = 6;
        field.selEnd = 12;

        Widget spin = At(WidgetKind::Spin, 2, 20, 10);
        // A non-null arrows handle is what makes the arrows appear; with nullptr only the entry is
        // painted.
        spin.arrows = Handle(7);
        spin.text = u"Volts";
        spin.entries = {u"Volts", u"KVolts"};
        spin.selection = 0;

        Widget result = At(WidgetKind::Field, 4, 8, 12);
        // Read-only fields paint their text in Role::Result rather than as an editable field.
        result.readOnly = true;
        result.text = u"2.774799";

        Widget disabled = At(WidgetKind::Field, 5, 8, 10);
        // A disabled field paints its brackets and its text in Role::Disabled.
        disabled.enabled = false;
        disabled.text = u"0.85";

        Widget button = At(WidgetKind::Button, 6, 8, 6);
        button.text = u"13";

        Widget rows = At(WidgetKind::Rows, 8, 0, 20, 3);
        rows.entries = {u"Ohm", u"Power", u"Current", u"HorsePower", u"HP Current"};
        rows.selection = 2;
        // Three lines shown from entry 1: "Power", "Current" and "HorsePower". Selection 2 puts
        // "Current" on the middle line, with entries hidden above and below.
        rows.scroll = 1;

        // The order must match Part, because the tests index widgets by kField, kRows and the
        // rest.
        screen.widgets = {label, field, spin, result, disabled, button, rows};
    }

    // Each call repaints the fixture's current state, so a test can change `screen` and paint
    // again.
    Canvas Painted() const { return Paint(screen, kAsciiGlyphs); }

    Screen screen;
};

// --- Painting ----------------------------------------------------------------------------------

TEST_F(MadeUpScreen, PaintsTheTitleBarAndTheMenuBar) {
    const Canvas canvas = Painted();
    EXPECT_EQ(canvas.Text(0), Pad(u" Horse Power Calculator", 40));
    EXPECT_EQ(canvas.At(0, 39).role, Role::TitleBar);
    // The bottom line is lines - 1 = 15. " F2 Menu " is nine cells, so 31 + 9 fills the 40 columns
    // and the right key ends at the right edge.
    EXPECT_EQ(canvas.Text(15), Pad(u" F1 Close ", 31) + u" F2 Menu ");
    EXPECT_EQ(canvas.At(15, 3).role, Role::SoftKey);
    // Column 3 lies inside " F1 Close "; column 20 lies in the bar between the keys.
    EXPECT_EQ(canvas.At(15, 20).role, Role::MenuBar);
}

// Between the soft keys: the hint in full where it fits, and at the smallest width (40 columns)
// a brief one, for the input panel, the catalogue's list and the open menu alike.
TEST_F(MadeUpScreen, ShowsAKeyHintInFullOrBriefly) {
    struct Case {
        const char* what;
        int columns;
        std::u16string hint;
    };
    // Captures `this` and sets the fixture's columns, so each call leaves the width at the value
    // it was given.
    const auto hintAt = [this](int columns) {
        screen.columns = columns;
        return Painted().Text(15);
    };
    screen.inputPanel = true;
    for (const Case& c : {Case{"input panel, wide", 80, u"Tab next  . point  Esc back"},
                          Case{"input panel, narrow", 40, u" Tab next  Esc back "}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(hintAt(c.columns).find(c.hint), std::u16string::npos);
    }
    screen.inputPanel = false;
    screen.popup = {u"BackSpace", u"Decimal Point"};
    EXPECT_NE(hintAt(80).find(u"Up/Down choose  Enter take  Esc close"), std::u16string::npos);
    EXPECT_NE(hintAt(40).find(u"^v Enter  Esc close"), std::u16string::npos);
    screen.popup.clear();
    // The new second key has its third flag clear. The expected list hint ends in this key's
    // label.
    screen.softKeys[1] = {u"Select", true, false};
    screen.widgets[kField].focused = false;
    screen.widgets[kRows].focused = true;
    EXPECT_NE(hintAt(80).find(u"Up/Down choose  Enter Select"), std::u16string::npos);
    EXPECT_NE(hintAt(40).find(u"^v Enter Select"), std::u16string::npos);
}

TEST_F(MadeUpScreen, PaintsAFieldFromItsScrollWithTheSelectionAndTheCursorAtTheCaret) {
    const Canvas canvas = Painted();
    // Width 10 leaves eight cells inside the brackets. Scroll 5 starts the text at "6", so seven
    // digits and one blank fill them.
    EXPECT_EQ(canvas.Text(2, 8, 10), u"[6789012 ]");
    EXPECT_EQ(canvas.At(2, 8).role, Role::FrameFocused);
    EXPECT_EQ(canvas.At(2, 9).role, Role::FieldFocused); // "6" is before the selection
    EXPECT_EQ(canvas.At(2, 10).role, Role::Selected);    // "7" to "2" are selected
    EXPECT_EQ(canvas.At(2, 15).role, Role::Selected);
    // Column 16 is past the selection's end, so it returns to the focused-field role.
    EXPECT_EQ(canvas.At(2, 16).role, Role::FieldFocused);
    ASSERT_TRUE(canvas.cursor.has_value());
    // The cursor is a (line, column) pair.
    EXPECT_EQ(*canvas.cursor, std::make_pair(2, 16));
}

TEST_F(MadeUpScreen, OnlyTheFocusedFieldHasTheCursor) {
    screen.widgets[kField].focused = false;
    const Canvas canvas = Painted();
    // Without focus there is no cursor, and the selection's cells paint as a plain field.
    EXPECT_FALSE(canvas.cursor.has_value());
    EXPECT_EQ(canvas.At(2, 10).role, Role::Field);
}

TEST_F(MadeUpScreen, PaintsResultsAndDisabledFieldsApart) {
    const Canvas canvas = Painted();
    // Eight characters, two blanks to fill the ten inner cells, and the brackets.
    EXPECT_EQ(canvas.Text(4, 8, 12), u"[2.774799  ]");
    EXPECT_EQ(canvas.At(4, 9).role, Role::Result);
    EXPECT_EQ(canvas.Text(5, 8, 10), u"[0.85    ]");
    // Unlike a focused field's frame, the bracket of a disabled field takes the disabled role too.
    EXPECT_EQ(canvas.At(5, 8).role, Role::Disabled);
    EXPECT_EQ(canvas.At(5, 9).role, Role::Disabled);
}

TEST_F(MadeUpScreen, PaintsLabelsAlignedSpinSelectorsAndButtons) {
    const Canvas canvas = Painted();
    EXPECT_EQ(canvas.Text(2, 0, 6), u" Volts");
    // Arrow, blank, entry, blanks, arrow: ten cells.
    EXPECT_EQ(canvas.Text(2, 20, 10), u"< Volts  >");
    EXPECT_EQ(canvas.Text(6, 8, 6), u"[ 13 ]");
    // Column 10 is the "1" inside "[ 13 ]". It takes Frame unfocused and Focused once the button
    // has focus.
    EXPECT_EQ(canvas.At(6, 10).role, Role::Frame);
    screen.widgets[kButton].focused = true;
    EXPECT_EQ(Painted().At(6, 10).role, Role::Focused);
}

TEST_F(MadeUpScreen, ASpinSelectorWithoutArrowsShowsItsEntryOnly) {
    screen.widgets[kSpin].arrows = nullptr;
    // The entry stays at the offset it has beside the arrows, and blanks take the arrows' cells.
    EXPECT_EQ(Painted().Text(2, 20, 10), u"  Volts   ");
}

TEST_F(MadeUpScreen, PaintsListRowsFromTheScrollWithTheSelectionMarkedAndScrollSigns) {
    const Canvas canvas = Painted();
    // Rows start with two blanks, or "> " on the selected row. The last column, 19, carries "^" or
    // "v" when entries are hidden that way.
    EXPECT_EQ(canvas.Text(8, 0, 20), Pad(u"  Power", 19) + u"^");
    EXPECT_EQ(canvas.Text(9, 0, 20), Pad(u"> Current", 20));
    EXPECT_EQ(canvas.Text(10, 0, 20), Pad(u"  HorsePower", 19) + u"v");
    // The list is unfocused, so its selection takes the inactive role.
    EXPECT_EQ(canvas.At(9, 5).role, Role::RowSelectedInactive);
    screen.widgets[kRows].focused = true;
    EXPECT_EQ(Painted().At(9, 5).role, Role::RowSelected);
}

TEST_F(MadeUpScreen, PaintsThePopupOverTheFormAboveItsSoftKeyWithoutACursor) {
    screen.popup = {u"BackSpace", u"Decimal Point"};
    screen.popupIndex = 1;
    const Canvas canvas = Painted();
    EXPECT_EQ(canvas.Text(11, 23), u"+---------------+");
    EXPECT_EQ(canvas.Text(12, 23), u"| BackSpace     |");
    EXPECT_EQ(canvas.Text(13, 23), u"| Decimal Point |");
    EXPECT_EQ(canvas.Text(14, 23), u"+---------------+");
    EXPECT_EQ(canvas.At(12, 25).role, Role::Popup);
    EXPECT_EQ(canvas.At(13, 25).role, Role::PopupSelected);
    // The field keeps its focus, yet the open pop-up hides the cursor.
    EXPECT_FALSE(canvas.cursor.has_value());
}

TEST_F(MadeUpScreen, DrawsUnicodeArrowsWhereTheTerminalHasThem) {
    EXPECT_EQ(Paint(screen, kUnicodeGlyphs).Text(2, 20, 10), u"‹ Volts  ›");
}

// A pair of surrogates takes one cell; an unpaired one takes a cell of its own and leaves the
// character after it whole.
TEST(CanvasText, PutsOneCellPerCharacter) {
    const struct {
        const char* name;
        std::u16string text;
        std::u16string shown;
    } cases[] = {
        {"a pair", u"a\U0001F50Cb", u"a\U0001F50Cb "},
        {"a high surrogate before a letter",
         {u'a', char16_t(0xD83D), u'b'},
         {u'a', char16_t(0xD83D), u'b', u' '}},
        {"a high surrogate at the end",
         {u'a', char16_t(0xD83D)},
         {u'a', char16_t(0xD83D), u' ', u' '}},
        {"a low surrogate alone", {char16_t(0xDD0C), u'b'}, {char16_t(0xDD0C), u'b', u' ', u' '}},
        {"a tab", u"a\tb", u"a b "},
    };
    for (const auto& c : cases) {
        // A four-cell, one-line canvas for each case, so no case sees another's cells.
        Canvas canvas(4, 1);
        canvas.Put(0, 0, c.text, Role::Plain);
        EXPECT_EQ(canvas.Text(0), c.shown) << c.name;
    }
}

TEST(TooSmallScreen, AsksToBeMadeLarger) {
    Screen screen;
    screen.columns = 30;
    screen.lines = 5;
    // The 30 x 5 size is below the 40 x 16 that the message asks for.
    screen.tooSmall = true;
    const Canvas canvas = Paint(screen, kAsciiGlyphs);
    EXPECT_EQ(canvas.Text(0), Pad(u"Please make the terminal", 30));
    EXPECT_EQ(canvas.Text(1), Pad(u"larger: 40 x 16 at least", 30));
    EXPECT_FALSE(canvas.cursor.has_value());
    // A too-small screen offers nothing to click.
    EXPECT_EQ(HitTest(screen, 0, 0).kind, Hit::Kind::Nothing);
}

// --- Clicks ------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    int line;
    int column;
    Hit::Kind kind;
    // An index into screen.widgets, in Part order. It is checked only for the kinds that name a
    // widget.
    std::size_t widget;
    // The character index in a field, the entry of a list row, or which soft key was hit. It is 0
    // for the kinds that carry none.
    int index;
};

// GoogleTest prints a failing parameter through this, so a failure names its case instead of
// dumping bytes.
void PrintTo(const ClickCase& click, std::ostream* out) {
    *out << click.name;
}

class Click : public MadeUpScreen, public testing::WithParamInterface<ClickCase> {};

TEST_P(Click, FallsOnWhatIsDrawnThere) {
    const ClickCase& click = GetParam();
    const Hit hit = HitTest(screen, click.line, click.column);
    EXPECT_EQ(hit.kind, click.kind);
    if (click.kind == Hit::Kind::Widget || click.kind == Hit::Kind::ListRow ||
        click.kind == Hit::Kind::SpinNext || click.kind == Hit::Kind::SpinPrevious) {
        EXPECT_EQ(hit.widget, click.widget);
    }
    // The index is checked for every kind, so Nothing cases must return 0.
    EXPECT_EQ(hit.index, click.index);
}

using K = Hit::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cells, Click,
    testing::Values(ClickCase{"FieldCharacterUnderTheClick", 2, 10, K::Widget, kField, 6},
                    ClickCase{"FieldBracketBeforeTheText", 2, 8, K::Widget, kField, 4},
                    ClickCase{"FieldPastItsTextGoesToTheEnd", 2, 17, K::Widget, kField, 12},
                    ClickCase{"SpinLeftArrow", 2, 20, K::SpinPrevious, kSpin, 0},
                    ClickCase{"SpinRightArrow", 2, 29, K::SpinNext, kSpin, 0},
                    ClickCase{"SpinEntry", 2, 24, K::Widget, kSpin, 0},
                    ClickCase{"Label", 2, 3, K::Widget, kLabel, 0},
                    ClickCase{"Button", 6, 13, K::Widget, kButton, 0},
                    ClickCase{"ListRowBelowTheScroll", 8, 4, K::ListRow, kRows, 1},
                    ClickCase{"LastListRowShown", 10, 19, K::ListRow, kRows, 3},
                    ClickCase{"LeftSoftKey", 15, 1, K::SoftKey, 0, 0},
                    ClickCase{"RightSoftKey", 15, 38, K::SoftKey, 0, 1},
                    ClickCase{"MenuBarBetweenTheKeys", 15, 20, K::Nothing, 0, 0},
                    ClickCase{"TitleBar", 0, 5, K::Nothing, 0, 0},
                    ClickCase{"BlankForm", 13, 5, K::Nothing, 0, 0}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(MadeUpScreen, AClickOnARowPastTheLastEntryTapsTheList) {
    screen.widgets[kRows].scroll = 3; // "HorsePower", "HP Current", then nothing
    const Hit hit = HitTest(screen, 10, 4);
    EXPECT_EQ(hit.kind, Hit::Kind::Widget);
    EXPECT_EQ(hit.widget, kRows);
}

TEST_F(MadeUpScreen, WhileThePopupIsOpenAClickTakesAnItemOrClosesIt) {
    screen.popup = {u"BackSpace", u"Decimal Point"};
    EXPECT_EQ(HitTest(screen, 12, 30).kind, Hit::Kind::PopupItem);
    EXPECT_EQ(HitTest(screen, 13, 30).index, 1);
    EXPECT_EQ(HitTest(screen, 11, 30).kind, Hit::Kind::Nothing) << "the frame";
    EXPECT_EQ(HitTest(screen, 2, 9).kind, Hit::Kind::OutsidePopup) << "a field under it";
    // While the pop-up is open, even the soft key under it reads as a click outside the pop-up.
    EXPECT_EQ(HitTest(screen, 15, 38).kind, Hit::Kind::OutsidePopup) << "the soft key";
}

TEST_F(MadeUpScreen, APopupOfTheLeftSoftKeyOpensOnTheLeft) {
    screen.softKeys = {{u"Tools", true, true}, {u"Done", true, false}};
    screen.popup = {u"Clear", u"Exit"};
    // The third flag has moved to the left key, so the box starts at column 0, and column 2 falls
    // inside it.
    EXPECT_EQ(PopupCells(screen).column, 0);
    EXPECT_EQ(HitTest(screen, 12, 2).kind, Hit::Kind::PopupItem);
}

} // namespace
} // namespace zk::terminal
