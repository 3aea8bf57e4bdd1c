// The layout on its own: wrapping label texts, and placing made-up forms whose controls overlap,
// crowd a row or crowd the form.
#include "display/terminal/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zk::terminal {
namespace {

// --- Wrapping ----------------------------------------------------------------------------------

struct WrapCase {
    // The name labels the test instance. The text wrapped at width cells must give exactly these
    // lines.
    const char* name;
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
};

// Shows only the case name in test output.
void PrintTo(const WrapCase& wrap, std::ostream* out) {
    *out << wrap.name;
}

class Wrap : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, GivesTheLinesShown) {
    EXPECT_EQ(WrapText(GetParam().text, GetParam().width), GetParam().lines);
}

// Width 0 gives no lines at all. A word longer than the width is cut every width cells. A
// surrogate pair takes one cell, so two of them fit in width 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    testing::Values(
        WrapCase{"FitsOnOneLine", u"Joules", 10, {u"Joules"}},
        WrapCase{"LineBreaksStartLines", u"a b\nc d", 10, {u"a b", u"c d"}},
        WrapCase{"KeepsLeadingBlanksWhereItFits",
                 u"    V = Voltage \n I = Current",
                 20,
                 {u"    V = Voltage", u" I = Current"}},
        WrapCase{"DropsLeadingBlanksOfALineItBreaks", u"   ab cd", 5, {u"ab cd"}},
        WrapCase{"BreaksAtTheLastBlankThatFits",
                 u"L - Inductance    C - Capacitance",
                 16,
                 {u"L - Inductance", u"C - Capacitance"}},
        WrapCase{"BreaksAtABlankJustPastTheWidth", u"abc def", 3, {u"abc", u"def"}},
        WrapCase{"CutsAWordLongerThanTheWidth", u"abcdefgh ij", 3, {u"abc", u"def", u"gh", u"ij"}},
        WrapCase{"KeepsAnEmptyLine", u"a\n\nb", 5, {u"a", u"", u"b"}},
        WrapCase{"IgnoresCarriageReturns", u"a\r\nb", 5, {u"a", u"b"}},
        WrapCase{"ASurrogatePairIsOneCell",
                 u"\U0001F50C\U0001F50C x",
                 2,
                 {u"\U0001F50C\U0001F50C", u"x"}},
        WrapCase{"NothingInNoWidth", u"abc", 0, {}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// --- Made-up forms -----------------------------------------------------------------------------

// The handheld's form: 240 x 268 pixels below the navigation bar.
constexpr RECT kForm{0, 26, 240, 294};

// Builds a widget from pixel coordinates in the handheld's form; LayOut fills in its cells and
// lines.
Widget Make(WidgetKind kind, RECT pixels, std::u16string text,
            std::vector<std::u16string> entries = {}) {
    Widget widget;
    widget.kind = kind;
    widget.pixels = pixels;
    widget.text = std::move(text);
    widget.entries = std::move(entries);
    return widget;
}

Widget Label(RECT pixels, std::u16string text) {
    return Make(WidgetKind::Label, pixels, std::move(text));
}

Widget Field(RECT pixels) {
    return Make(WidgetKind::Field, pixels, u"");
}

// The shown text is the first entry. A non-null arrows value marks the selector as having arrows,
// so layout leaves room for them; it is never used as a window.
Widget Spin(RECT pixels, std::vector<std::u16string> entries) {
    Widget widget = Make(WidgetKind::Spin, pixels, entries.front(), entries);
    widget.arrows = reinterpret_cast<HWND>(1);
    return widget;
}

// Every widget must lie within the terminal and apart from every other. The indices in each
// message identify the widgets involved.
void ExpectApartAndInside(const std::vector<Widget>& widgets, int columns, int lines) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const CellRect& cells = widgets[i].cells;
        EXPECT_GE(cells.column, 0) << i;
        EXPECT_LE(cells.Right(), columns) << i;
        EXPECT_GE(cells.line, 0) << i;
        EXPECT_LE(cells.Bottom(), lines) << i;
        for (std::size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(cells.Overlaps(widgets[j].cells)) << i << " and " << j;
    }
}

// The widgets are given out of order. The three near y 62 share a row ordered by x, and the label
// at y 86 comes below them. The spin's 10 cells are "KVolts", 6 cells, plus 4 for the arrows.
TEST(Layout, ControlsAtAboutTheSameHeightShareARowInTheirOrderAcross) {
    std::vector<Widget> widgets = {
        Spin({123, 62, 204, 81}, {u"Volts", u"KVolts"}),
        Label({2, 64, 17, 78}, u"V"),
        Field({20, 62, 119, 81}),
        Label({2, 86, 17, 102}, u"I"),
    };
    ASSERT_TRUE(LayOut(widgets, kForm, 80, 22));
    EXPECT_EQ(widgets[0].cells.line, widgets[1].cells.line);
    EXPECT_EQ(widgets[2].cells.line, widgets[1].cells.line);
    EXPECT_LT(widgets[1].cells.Right(), widgets[2].cells.column);
    EXPECT_LT(widgets[2].cells.Right(), widgets[0].cells.column);
    EXPECT_GT(widgets[3].cells.line, widgets[1].cells.line);
    EXPECT_EQ(widgets[0].cells.width, 10) << "the longest entry and the arrows";
}

TEST(Layout, KeepsTheFormsProportionsAcrossAndDownToTwoLinesForARow) {
    std::vector<Widget> widgets = {Field({120, 50, 200, 70}), Field({0, 170, 100, 190})};
    ASSERT_TRUE(LayOut(widgets, kForm, 120, 40));
    EXPECT_EQ(widgets[0].cells.column, 60);
    EXPECT_EQ(widgets[0].cells.width, 40);
    EXPECT_EQ(widgets[0].cells.line, 2) << "24 pixels below the top";
    EXPECT_EQ(widgets[1].cells.line, 12) << "144 pixels below the top";
    ASSERT_TRUE(LayOut(widgets, kForm, 120, 7));
    EXPECT_EQ(widgets[0].cells.line, 1) << "the controls' 164 pixels spread over 7 lines";
    EXPECT_EQ(widgets[1].cells.line, 6);
}

// The spin starts at x 149, inside the field that ends at 150, so layout must move something. The
// field's column is the label's Right() + 1, one blank cell after the label.
TEST(Layout, ShiftsAControlRightOffTheOneItOverlaps) {
    // As in the energy cost form: a unit list that starts inside the field before it.
    std::vector<Widget> widgets = {Label({2, 156, 60, 172}, u"Cost / Month"),
                                   Field({62, 154, 150, 174}),
                                   Spin({149, 153, 203, 176}, {u"30", u"31", u"28", u"29"})};
    ASSERT_TRUE(LayOut(widgets, kForm, 80, 22));
    ExpectApartAndInside(widgets, 80, 22);
    EXPECT_EQ(widgets[1].cells.column, widgets[0].cells.Right() + 1);
}

TEST(Layout, NarrowsFieldsBeforeWrappingLabels) {
    std::vector<Widget> widgets = {Label({0, 40, 60, 56}, u"Cost / Week"), Field({60, 40, 180, 56}),
                                   Spin({180, 40, 240, 56}, {u"Watts", u"KWatts"})};
    // At 40 columns the row cannot keep its proportions. The field gives up cells, down to
    // MinimalWidth, while the label stays on a single line.
    ASSERT_TRUE(LayOut(widgets, kForm, 40, 14));
    ExpectApartAndInside(widgets, 40, 14);
    EXPECT_EQ(widgets[0].lines, std::vector<std::u16string>{u"Cost / Week"});
    EXPECT_LT(widgets[1].cells.width, 20) << "the field gave up room";
    EXPECT_GE(widgets[1].cells.width, MinimalWidth(widgets[1]));
}

TEST(Layout, WrapsALabelTooLongForTheTerminal) {
    std::vector<Widget> widgets = {
        Label({38, 151, 180, 192}, u"L - Inductance    C - Capacitance  F - Frequency")};
    ASSERT_TRUE(LayOut(widgets, kForm, 40, 14));
    // The first line ends at the last blank that fits, 38 characters in, and the label takes two
    // lines.
    EXPECT_EQ(widgets[0].lines, (std::vector<std::u16string>{
                                    u"L - Inductance    C - Capacitance  F -", u"Frequency"}));
    EXPECT_EQ(widgets[0].cells.height, 2);
    ExpectApartAndInside(widgets, 40, 14);
}

// Seven rows 36 pixels apart on a 7-line terminal each get one line, from 0 to 6 in order.
TEST(Layout, ClosesUpRowsOnAShortTerminal) {
    std::vector<Widget> widgets;
    for (int row = 0; row < 7; ++row)
        widgets.push_back(Field({20, 30 + 36 * row, 120, 50 + 36 * row}));
    ASSERT_TRUE(LayOut(widgets, kForm, 40, 7));
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(widgets[static_cast<std::size_t>(row)].cells.line, row);
}

TEST(Layout, AListViewTakesTheLinesLeftAndShortensFirst) {
    std::vector<std::u16string> rows(20, u"Calculator");
    std::vector<Widget> widgets = {Make(WidgetKind::Rows, {0, 26, 149, 164}, u"", rows)};
    ASSERT_TRUE(LayOut(widgets, kForm, 40, 14));
    EXPECT_EQ(widgets[0].cells.line, 0);
    EXPECT_EQ(widgets[0].cells.height, 14);
}

TEST(Layout, ResultsKeepRoomForTheirWholeText) {
    Widget result = Field({20, 40, 40, 56});
    result.readOnly = true;
    result.text = u"-1.234568e-12";
    std::vector<Widget> widgets = {result};
    ASSERT_TRUE(LayOut(widgets, kForm, 40, 14));
    // "-1.234568e-12" is 13 characters, and 2 brackets make 15 cells. The text wins over the
    // narrow pixel width.
    EXPECT_EQ(widgets[0].cells.width, 15);
}

TEST(Layout, SaysWhenTheFormCannotFit) {
    std::vector<Widget> across = {Field({0, 40, 80, 56}), Field({80, 40, 160, 56}),
                                  Field({160, 40, 240, 56})};
    // Three fields of at least 8 cells each need more than 20 columns. Two rows cannot share a
    // single line.
    EXPECT_FALSE(LayOut(across, kForm, 20, 14)) << "three fields of at least 8 cells in 20";
    std::vector<Widget> down = {Field({0, 40, 80, 56}), Field({0, 80, 80, 96})};
    EXPECT_FALSE(LayOut(down, kForm, 40, 1)) << "two rows in one line";
}

} // namespace
} // namespace zk::terminal
