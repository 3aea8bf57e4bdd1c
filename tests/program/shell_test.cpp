// The whole program run in-process: start-up, the catalogue, and calculators opened from it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "frame/frame.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/power_ids.h"

namespace zk::test {
namespace {

// The catalogue list's control id, used both to find the list window through Item and to read its
// state through device::Control.
constexpr int kList = IDC_CATALOGUE_LIST;

// The catalogue's rows in order, compared whole against the list's entries, so the count (twenty),
// the order and each exact text, including the last row's trailing space, must all match.
const std::vector<std::u16string> kRowTexts = {
    u"Ohm's Law Calculator",
    u"Power Calculator",
    u"Current Calculator",
    u"HorsePower",
    u"HP Current Calculator",
    u"HP Efficiency Calculator",
    u"PowerFactor",
    u"Light Calculator",
    u"Energy Cost Calculator",
    u"R Energy Storage",
    u"L Energy Storage",
    u"C Energy Storage",
    u"Star - Delta",
    u"Reactance Calculator",
    u"Resonant Frequency",
    u"Inductor Sizing",
    u"Capacitor Sizing",
    u"Resistance Calculator",
    u"Capacitance Calculator",
    u"Inductance Calculator ",
};

// GetWindowTextW copies at most 99 characters plus a terminator and returns how many it copied;
// the string is built from that count, so a longer caption would come back cut short.
std::u16string Caption(HWND hwnd) {
    WCHAR text[100]{};
    const int length = GetWindowTextW(hwnd, text, 100);
    return {text, static_cast<std::size_t>(length)};
}

// Taps the given row of the catalogue list; the later checks on the list's selection show that a
// tap selects the row.
void SelectRow(int row) {
    device::TapListRow(Item(kList), row);
}

// Soft key 1 is the right-hand key, which reads Select on the catalogue and Menu on a calculator.
void TapSelect() {
    device::TapSoftKey(1);
}

// Soft key 0 is the left-hand key, which reads Close on the catalogue and on every calculator.
void TapClose() {
    device::TapSoftKey(0);
}

// Keeps the texts in the order device::SoftKeys gives them, so a comparison checks their order as
// well as their texts.
std::vector<std::u16string> SoftKeyTexts() {
    std::vector<std::u16string> texts;
    for (const device::SoftKeyInfo& key : device::SoftKeys())
        texts.push_back(key.text);
    return texts;
}

// Each lambda is one step, handed to the program at its next wait; a step's checks therefore see
// the effect of the previous step's input once the program has handled it.
TEST(Catalogue, OpensWithTheTwentyRowsNoneSelectedAndSelectThenDoesNothing) {
    HWND catalogue = nullptr;
    const int exitCode = RunProgramSteps({
        [&] {
            catalogue = Active();
            EXPECT_EQ(Caption(catalogue), u"Zelkor");
            const auto list = device::Control(catalogue, kList);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->kind, device::ControlKind::ListView);
            EXPECT_EQ(list->entries, kRowTexts);
            // A selection of -1 means no row is selected.
            EXPECT_EQ(list->selection, -1);
            EXPECT_EQ(SoftKeyTexts(), (std::vector<std::u16string>{u"Close", u"Select"}));
            EXPECT_TRUE(device::FullScreen(catalogue));
            EXPECT_FALSE(device::InputPanelRaised());
            // Its effect is checked only in the next step, after the program has handled the tap.
            TapSelect();
        },
        [&] {
            EXPECT_EQ(Active(), catalogue) << "Select with no row opens nothing";
            // Closing the catalogue ends the program, so this must be the last step for the exit
            // code to be 0.
            TapClose();
        },
    });
    EXPECT_EQ(exitCode, 0);
}

// Every row opens a form of its own, owned by the catalogue, and Close returns to the catalogue
// with the row still selected.
TEST(Catalogue, EveryRowOpensItsCalculatorAndCloseReturnsToTheCatalogue) {
    // The steps are built first and run afterwards; the lambdas capture catalogue by reference,
    // and it outlives RunProgramSteps.
    std::vector<Step> steps;
    HWND catalogue = nullptr;
    steps.push_back([&] { catalogue = Active(); });
    // Four steps per row (select, tap Select, check the calculator and close it, check the
    // catalogue), so row 2 uses steps 9 to 12 after the first.
    for (int row = 0; row < kCatalogueSize; ++row) {
        steps.push_back([row] { SelectRow(row); });
        steps.push_back([] { TapSelect(); });
        steps.push_back([&catalogue, row] {
            SCOPED_TRACE(row);
            EXPECT_NE(Active(), catalogue);
            // The calculator's owner window is the catalogue.
            EXPECT_EQ(GetWindow(Active(), GW_OWNER), catalogue);
            EXPECT_EQ(SoftKeyTexts(), (std::vector<std::u16string>{u"Close", u"Menu"}));
            EXPECT_TRUE(device::InputPanelRaised());
            TapClose();
        });
        steps.push_back([&catalogue, row] {
            SCOPED_TRACE(row);
            EXPECT_EQ(Active(), catalogue);
            EXPECT_EQ(device::Control(catalogue, kList)->selection, row);
        });
    }
    // Only after every row has been visited does Close end the program.
    steps.push_back([] { TapClose(); });
    EXPECT_EQ(RunProgramSteps(steps), 0);
}

struct RowForm {
    int row;
    std::u16string caption;
};

// gtest calls this overload to print a parameter, so a failure names the row rather than dumping
// the struct's bytes.
void PrintTo(const RowForm& form, std::ostream* out) {
    *out << "row " << form.row;
}

class CatalogueRowTest : public ::testing::TestWithParam<RowForm> {};

// Each row opens its own form: rows that share a template still open their own calculator, and
// rows 15 and 16 take templates 191 and 190 in that order.
TEST_P(CatalogueRowTest, OpensTheRowsOwnForm) {
    const RowForm& form = GetParam();
    const int exitCode = RunProgramSteps({
        [&] { SelectRow(form.row); },
        [] { TapSelect(); },
        [&] {
            EXPECT_EQ(Narrow(Caption(Active())), Narrow(form.caption));
            // The first Close shuts the calculator and the last step's Close shuts the catalogue,
            // ending the program.
            TapClose();
        },
        [] { TapClose(); },
    });
    EXPECT_EQ(exitCode, 0);
}

// Every row, by the caption of the form it opens (the forms' own texts, typos included).
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueRowTest,
    ::testing::Values(RowForm{0, u"Ohm's Law"}, RowForm{1, u"Power Calculator"},
                      RowForm{2, u"Current Calculator"}, RowForm{3, u"Horse Power Calculator"},
                      RowForm{4, u"HP Current Calculator"}, RowForm{5, u"HP Efficiency Calculator"},
                      RowForm{6, u"Power Factor Calculator"}, RowForm{7, u"Light Calculator"},
                      RowForm{8, u"Energy Cost Calculator"},
                      RowForm{9, u"Resistance Energy Storage"},
                      RowForm{10, u"Inductance Energy Storage "},
                      RowForm{11, u"Capacitance Energy Storage"}, RowForm{12, u"Star - Delta"},
                      RowForm{13, u"Reactance Calculator"}, RowForm{14, u"Resonant Frequency"},
                      RowForm{15, u"Inductor Sizing"}, RowForm{16, u"Capacitor Sizing"},
                      RowForm{17, u"Resistnace Calculator"}, RowForm{18, u"Capacitance Calculator"},
                      RowForm{19, u"Inductance Calculator"}));

// Row 1 stays selected after the calculator closes, so the second Select reopens the same
// calculator without selecting again.
TEST(Catalogue, ReopenedCalculatorStartsWithEmptyFields) {
    const int exitCode = RunProgramSteps({
        [] { SelectRow(1); },
        [] { TapSelect(); },
        [] { TapItem(IDC_POWER_FIELD1); },
        [] { Type(u"230"); },
        [] {
            EXPECT_EQ(TextOf(IDC_POWER_FIELD1), u"230");
            TapClose();
        },
        [] { TapSelect(); },
        [] {
            EXPECT_EQ(Narrow(Caption(Active())), "Power Calculator");
            EXPECT_EQ(TextOf(IDC_POWER_FIELD1), u"");
            TapClose();
        },
        [] { TapClose(); },
    });
    EXPECT_EQ(exitCode, 0);
}

// Row 3 is selected first, so a double tap has a row it could open; the catalogue must still be
// active afterwards.
TEST(Catalogue, DoubleTapOnARowOpensNothing) {
    HWND catalogue = nullptr;
    const int exitCode = RunProgramSteps({
        [&] {
            catalogue = Active();
            SelectRow(3);
        },
        [] { device::DoubleTapWindow(Item(kList)); },
        [&] {
            EXPECT_EQ(Active(), catalogue);
            TapClose();
        },
    });
    EXPECT_EQ(exitCode, 0);
}

// A run whose program ends with steps left (here, the catalogue closed at the first) fails: the
// checks of those steps never ran.
TEST(StepFixture, AProgramThatEndsWithStepsLeftFailsTheTest) {
    // The first step closes the catalogue, which ends the program with the empty second step still
    // unrun.
    EXPECT_NONFATAL_FAILURE(RunProgramSteps({[] { TapClose(); }, [] {}}),
                            "the program ended with 1 step left");
    // With no steps at all, the program reaches a wait that finds none left.
    EXPECT_NONFATAL_FAILURE(RunProgramSteps({}), "the steps ended before the program did");
}

// The accelerators belong to the main loop only; the catalogue's and the calculators' loops do
// not translate them.
TEST(Catalogue, CtrlAAndCtrlQDoNothingWhileAFormIsOpen) {
    HWND catalogue = nullptr;
    HWND calculator = nullptr;
    const int exitCode = RunProgramSteps({
        [&] {
            catalogue = Active();
            // Ctrl+Q and Ctrl+A are pressed while only the catalogue is open; the next step checks
            // that it is still active.
            PressAndRelease(device::Key::CtrlQ);
            PressAndRelease(device::Key::CtrlA);
        },
        [&] {
            EXPECT_EQ(Active(), catalogue);
            SelectRow(0);
        },
        [] { TapSelect(); },
        [&] {
            calculator = Active();
            // The same keys are pressed again with a calculator open, and it must stay the active
            // window.
            PressAndRelease(device::Key::CtrlQ);
            PressAndRelease(device::Key::CtrlA);
        },
        [&] {
            EXPECT_EQ(Active(), calculator);
            TapClose();
        },
        [&] {
            EXPECT_EQ(Active(), catalogue);
            TapClose();
        },
    });
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace zk::test
