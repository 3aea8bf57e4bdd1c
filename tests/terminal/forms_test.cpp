// Every form of the program (the catalogue and the twenty calculators) read from the running
// program and laid out on terminals from the smallest allowed to a large one: each control in
// the form, apart from every other, its text shown whole. Each calculator is checked as it
// opens, with a number in every input field (so that results show), and at every entry of every
// spin selector (modes rewrite labels, disable fields and change units).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "device/device.h"
#include "display/terminal/canvas.h"
#include "display/terminal/screen.h"
#include "platform/api.h"
#include "resources/power_ids.h"
#include "step_display.h"
#include "text.h"

namespace zk::terminal {
namespace {

// A terminal's size in character cells.
struct Size {
    int columns;
    int lines;
};
// Ordered from the smallest terminal the display accepts to a large one; CheckAllSizes lays the
// active window out on each in turn.
constexpr Size kSizes[] = {
    {kMinimalColumns, kMinimalLines}, {60, 20}, {80, 24}, {132, 43}, {200, 60}};

// The number of rows in the catalogue list. It is the range of the calculator test's parameter,
// and the last row's index is kCalculators - 1.
constexpr int kCalculators = 20;

using test::Narrow;
using test::Step;
using test::StepDisplay;

// Splits on spaces, tabs, line feeds and carriage returns, and drops empty words, so " a  b\n"
// gives {"a", "b"}. A wrapped label then compares equal to its text however its lines were broken
// or padded.
std::vector<std::u16string> Words(std::u16string_view text) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (char16_t ch : text) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r') {
            if (!word.empty()) words.push_back(std::exchange(word, {}));
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Drops only trailing spaces, the padding the canvas puts after a text narrower than its cells.
std::u16string TrimEnd(std::u16string text) {
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

// One line naming a widget by id, ASCII text, position and size, for SCOPED_TRACE and failure
// messages.
std::string Describe(const Widget& widget) {
    std::ostringstream out;
    out << "control " << widget.id << " \"" << Narrow(widget.text) << "\" at line "
        << widget.cells.line << ", column " << widget.cells.column << ", " << widget.cells.width
        << " x " << widget.cells.height;
    return out.str();
}

// The canvas text on one line across exactly the widget's columns.
std::u16string CellsText(const Canvas& canvas, const Widget& widget, int line) {
    return canvas.Text(line, widget.cells.column, widget.cells.width);
}

// Whether the canvas shows the widget's text whole, in the widget's own form.
void ExpectShownWhole(const Widget& widget, const Canvas& canvas) {
    const std::u16string first = CellsText(canvas, widget, widget.cells.line);
    // The cells between a field's two brackets, clamped at zero; for example, a field 12 cells
    // wide has 10 inside.
    const auto inside = static_cast<std::size_t>(std::max(0, widget.cells.width - 2));
    switch (widget.kind) {
    // Each line is followed by a space before joining, so the last word of one line and the first
    // of the next never run together. Any word dropped or cut by the wrap then fails.
    case WidgetKind::Label: {
        std::u16string shown;
        for (int line = widget.cells.line; line < widget.cells.Bottom(); ++line)
            shown += CellsText(canvas, widget, line) + u" ";
        EXPECT_EQ(Words(shown), Words(widget.text));
        break;
    }
    case WidgetKind::Field:
        EXPECT_EQ(first.front(), u'[');
        EXPECT_EQ(first.back(), u']');
        // Only text shorter than the inside is compared. Text that fills it or more is shown
        // scrolled with a cell left for the caret, as FieldScroll checks.
        if (widget.text.size() < inside) {
            EXPECT_EQ(TrimEnd(first.substr(1, inside)), widget.text);
        }
        // A read-only field holds a result, and its whole text must fit between the brackets.
        if (widget.readOnly) {
            EXPECT_LE(widget.text.size(), inside) << "a result is cut";
        }
        break;
    case WidgetKind::Spin:
        // Two cells on each side hold "< " and " >" when the selector has an arrows control, and
        // blanks otherwise. With a width of 10, the entry text is in cells 2 to 7.
        EXPECT_EQ(first.substr(0, 2), widget.arrows ? u"< " : u"  ");
        EXPECT_EQ(first.substr(first.size() - 2), widget.arrows ? u" >" : u"  ");
        EXPECT_EQ(TrimEnd(first.substr(2, first.size() - 4)), TrimEnd(widget.text));
        break;
    // The button's cells are exactly its text in "[ " and " ]", so its width is the text length
    // plus 4.
    case WidgetKind::Button: EXPECT_EQ(first, u"[ " + widget.text + u" ]"); break;
    case WidgetKind::Rows:
        for (int line = widget.cells.line; line < widget.cells.Bottom(); ++line) {
            // Screen line k of the list shows entry scroll + k. A line past the last entry fails
            // the assertion, which stops this widget's check.
            const auto row = static_cast<std::size_t>(widget.scroll + line - widget.cells.line);
            ASSERT_LT(row, widget.entries.size());
            // Two columns on each side are left out; the catalogue test finds the selection marker
            // and the "^" in them.
            EXPECT_EQ(TrimEnd(canvas.Text(line, widget.cells.column + 2, widget.cells.width - 4)),
                      TrimEnd(widget.entries[row]));
        }
        break;
    case WidgetKind::Arrows: EXPECT_EQ(first, u"<>"); break;
    }
}

// The active window on a terminal of the given size: every widget inside the form, none
// overlapping another, each shown whole; the title and the soft keys on their bars.
void CheckScreen(Size size) {
    // Every failure below is labelled with the terminal size.
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.lines));
    // Each read starts from a new ViewState, unlike FieldScroll, which keeps one across reads.
    ViewState view;
    const Screen screen = ReadScreen(view, size.columns, size.lines);
    // Every size in kSizes is at least the minimum, so a too-small verdict ends this size. A
    // failed fits check is only recorded, so the per-widget checks still run and show what is
    // wrong.
    ASSERT_FALSE(screen.tooSmall);
    EXPECT_TRUE(screen.fits);
    ASSERT_FALSE(screen.widgets.empty());
    // Painted with kAsciiGlyphs; the brackets, arrows and markers compared below are ASCII
    // characters.
    const Canvas canvas = Paint(screen, kAsciiGlyphs);
    for (std::size_t i = 0; i < screen.widgets.size(); ++i) {
        const Widget& widget = screen.widgets[i];
        SCOPED_TRACE(Describe(widget));
        EXPECT_GT(widget.cells.width, 0);
        EXPECT_GT(widget.cells.height, 0);
        // A widget must lie within the form's lines, between FormTop and FormTop + FormLines, and
        // within the screen's columns.
        EXPECT_GE(widget.cells.line, screen.FormTop());
        EXPECT_LE(widget.cells.Bottom(), screen.FormTop() + screen.FormLines());
        EXPECT_GE(widget.cells.column, 0);
        EXPECT_LE(widget.cells.Right(), screen.columns);
        // Each pair is checked once, since j starts past i.
        for (std::size_t j = i + 1; j < screen.widgets.size(); ++j)
            EXPECT_FALSE(widget.cells.Overlaps(screen.widgets[j].cells))
                << "overlaps " << Describe(screen.widgets[j]);
        ExpectShownWhole(widget, canvas);
    }
    // The title only has to appear somewhere on the first line.
    EXPECT_NE(canvas.Text(0).find(screen.title), std::u16string::npos);
    const std::u16string menuBar = canvas.Text(screen.MenuBarLine());
    // There must be exactly two soft keys. F1 Close starts the menu bar, and F2 shows the second
    // key's text with a space on each side.
    ASSERT_EQ(screen.softKeys.size(), 2u);
    EXPECT_EQ(menuBar.find(u" F1 Close "), 0u);
    EXPECT_NE(menuBar.find(u" F2 " + screen.softKeys[1].text + u" "), std::u16string::npos);
}

void CheckAllSizes(const std::string& when) {
    SCOPED_TRACE(when);
    for (Size size : kSizes)
        CheckScreen(size);
}

HWND CatalogueList() {
    // The active window's first control, which every test taps as the catalogue list.
    return device::Controls(device::ActiveWindow()).front().hwnd;
}

// The steps that fill every input field and then step every spin selector through its entries,
// checking the screen after each.
void WalkForm(StepDisplay& steps) {
    // The opening check runs at once. The widget list is read once, here, and the later steps keep
    // only the handles and ids taken from it.
    CheckAllSizes("opened");
    for (const Widget& widget : WidgetsOf(device::ActiveWindow())) {
        if (widget.kind == WidgetKind::Field && widget.enabled && !widget.readOnly) {
            // Tapping gives the field the focus; the five digits are then typed into it and every
            // size is checked again.
            steps.Then([hwnd = widget.hwnd] { device::TapWindow(hwnd); });
            steps.Then([] {
                for (char16_t ch : std::u16string_view(u"98765"))
                    device::InputChar(ch);
            });
            steps.Then([id = widget.id] { CheckAllSizes("typed into " + std::to_string(id)); });
        }
        // A spin selector without an arrows control is never stepped.
        if (widget.kind != WidgetKind::Spin || !widget.arrows) continue;
        // One tap of the next arrow per entry, with a check after each. A selector of four entries
        // is therefore checked after four taps.
        for (std::size_t step = 0; step < widget.entries.size(); ++step) {
            steps.Then([arrows = widget.arrows] { device::TapSpinArrow(arrows, true); });
            steps.Then([id = widget.id, step] {
                CheckAllSizes("list " + std::to_string(id) + " stepped " +
                              std::to_string(step + 1) + " times");
            });
        }
    }
}

int RunProgram(StepDisplay& display) {
    // The device is reset before and after, so each test starts without leftovers from the last.
    // The display is attached only while WinMain runs the program, and the queued steps act on it
    // then.
    device::Reset();
    device::SetDisplay(&display);
    const int code = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    device::SetDisplay(nullptr);
    device::Reset();
    return code;
}

// The parameter is the catalogue row of the calculator under test, from 0 to kCalculators - 1.
class CalculatorForm : public testing::TestWithParam<int> {};

TEST_P(CalculatorForm, EveryControlIsPlacedApartAndShownWholeOnEveryTerminalSize) {
    StepDisplay display;
    // Select the row, press the second soft key to open the calculator, and walk its form.
    // WalkForm queues further steps from inside this one.
    display.Then([] { device::TapListRow(CatalogueList(), GetParam()); });
    display.Then([] { device::TapSoftKey(1); });
    display.Then([&display] {
        ASSERT_NE(device::ActiveWindow(), nullptr);
        WalkForm(display);
    });
    RunProgram(display);
}

// testing::Range leaves out its end, so the rows run from 0 to 19.
INSTANTIATE_TEST_SUITE_P(EveryCalculator, CalculatorForm, testing::Range(0, kCalculators));

// At the smallest size the list shows fewer lines than rows. Selecting the last row must scroll so
// that it is at the bottom: a list 14 lines high gives scroll 6. The ">" on the bottom line marks
// the selection, and the "^" on the top line marks rows hidden above.
TEST(CatalogueForm, ShowsEveryRowThatFitsAndScrollsToTheSelection) {
    StepDisplay display({
        [] { CheckAllSizes("opened"); },
        [] { device::TapListRow(CatalogueList(), kCalculators - 1); },
        [] {
            CheckAllSizes("last row selected");
            ViewState view;
            const Screen small = ReadScreen(view, kMinimalColumns, kMinimalLines);
            const Widget& rows = small.widgets.front();
            EXPECT_LT(rows.cells.height, kCalculators);
            EXPECT_EQ(rows.scroll + rows.cells.height, kCalculators) << "the last row in view";
            const Canvas canvas = Paint(small, kAsciiGlyphs);
            EXPECT_EQ(canvas.Text(rows.cells.Bottom() - 1, rows.cells.column, 1), u">");
            EXPECT_EQ(canvas.Text(rows.cells.line, rows.cells.Right() - 1, 1), u"^")
                << "rows hidden above";
        },
    });
    RunProgram(display);
}

// In a large terminal a form keeps the width it has in a terminal of the readable width, and
// stands in the middle of the room: as many blank columns on its left as on its right, as many
// blank lines above as below (give or take one).
TEST(LargeTerminal, AFormKeepsAReadableWidthInTheMiddle) {
    // The catalogue row opened here.
    constexpr int kHorsePower = 3;
    // Bounds every widget's cells. The box starts at the screen's far corner with zero size, so
    // the first widget's position replaces it.
    const auto extent = [](const Screen& screen) {
        CellRect box{screen.lines, screen.columns, 0, 0};
        int right = 0, bottom = 0;
        for (const Widget& widget : screen.widgets) {
            box.line = std::min(box.line, widget.cells.line);
            box.column = std::min(box.column, widget.cells.column);
            right = std::max(right, widget.cells.Right());
            bottom = std::max(bottom, widget.cells.Bottom());
        }
        box.width = right - box.column;
        box.height = bottom - box.line;
        return box;
    };
    StepDisplay display({
        [] { device::TapListRow(CatalogueList(), kHorsePower); },
        [] { device::TapSoftKey(1); },
        [&] {
            ViewState view;
            const Screen readable = ReadScreen(view, kReadableColumns, 60);
            const Screen large = ReadScreen(view, 200, 60);
            // Widgets are matched by index across the two sizes, so both reads must give the same
            // count.
            ASSERT_EQ(large.widgets.size(), readable.widgets.size());
            for (std::size_t i = 0; i < large.widgets.size(); ++i)
                EXPECT_EQ(large.widgets[i].cells.width, readable.widgets[i].cells.width)
                    << Describe(large.widgets[i]);
            const CellRect box = extent(large);
            const int left = box.column, right = large.columns - box.Right();
            const int above = box.line - large.FormTop();
            const int below = large.FormTop() + large.FormLines() - box.Bottom();
            // Left and right may differ by one, plus however much narrower the form's box is than
            // the readable width. A box of 70 against 80 readable columns may be off by up to 11.
            EXPECT_LE(std::abs(left - right), 1 + (kReadableColumns - box.width))
                << "left " << left << ", right " << right;
            EXPECT_LE(std::abs(above - below), 1) << "above " << above << ", below " << below;
            // On 200 columns, more than 40 blank columns on the left shows that the form moved off
            // the left edge.
            EXPECT_GT(left, 40);
            // The first soft key closes the calculator and the next step closes the catalogue. The
            // program then ends, and ExpectNoStepsLeft checks that every step ran.
            device::TapSoftKey(0);
        },
        [] { device::TapSoftKey(0); },
    });
    RunProgram(display);
    test::ExpectNoStepsLeft(display);
}

// A number longer than its field scrolls so that the caret stays in view, and back again.
TEST(FieldScroll, KeepsTheCaretOfALongNumberInView) {
    constexpr int kHorsePower = 3;
    constexpr int kVoltageField = IDC_POWER_FIELD1;
    // Forty digits, more than the field holds at the smallest size, as asserted below.
    const std::u16string digits = u"1234567890123456789012345678901234567890";
    ViewState view; // kept from one screen to the next, as the display keeps it
    // Reads the screen again with the shared view, so the field's scroll carries over between
    // reads. It finds the voltage field by id, and records a failure with an empty widget if there
    // is none.
    auto field = [&view] {
        Screen screen = ReadScreen(view, kMinimalColumns, kMinimalLines);
        for (const Widget& widget : screen.widgets)
            if (widget.id == kVoltageField) return std::make_pair(screen, widget);
        ADD_FAILURE() << "no voltage field";
        return std::make_pair(screen, Widget{});
    };
    StepDisplay display({
        [] { device::TapListRow(CatalogueList(), kHorsePower); },
        [] { device::TapSoftKey(1); },
        [] { device::TapWindow(GetDlgItem(device::ActiveWindow(), kVoltageField)); },
        [&] {
            for (char16_t ch : digits)
                device::InputChar(ch);
        },
        [&] {
            const auto [screen, widget] = field();
            const Canvas canvas = Paint(screen, kAsciiGlyphs);
            const int inside = widget.cells.width - 2;
            ASSERT_LT(inside, static_cast<int>(digits.size()));
            // The last digits, then the caret's cell after them.
            EXPECT_EQ(canvas.Text(widget.cells.line, widget.cells.column + 1, inside),
                      digits.substr(digits.size() - static_cast<std::size_t>(inside - 1)) + u" ");
            // The caret is on the last cell before the closing bracket.
            EXPECT_EQ(canvas.cursor, std::make_pair(widget.cells.line, widget.cells.Right() - 2));
        },
        [] {
            // Home is pressed and released, which takes the caret to the first digit. The field
            // scrolls back to its first inside digits, with the cursor just after the opening
            // bracket.
            device::PressKey(device::Key::Home);
            device::ReleaseKey(device::Key::Home);
        },
        [&] {
            const auto [screen, widget] = field();
            const Canvas canvas = Paint(screen, kAsciiGlyphs);
            const int inside = widget.cells.width - 2;
            EXPECT_EQ(canvas.Text(widget.cells.line, widget.cells.column + 1, inside),
                      digits.substr(0, static_cast<std::size_t>(inside)));
            EXPECT_EQ(canvas.cursor, std::make_pair(widget.cells.line, widget.cells.column + 1));
        },
    });
    RunProgram(display);
}

} // namespace
} // namespace zk::terminal
