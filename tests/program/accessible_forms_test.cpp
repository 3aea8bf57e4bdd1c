// What a screen reader is told of each form (device/accessibility.h): the label rule on
// hand-made layouts, then every form of the program as it opens, against the table of what a
// person hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "device/accessibility.h"
#include "program_fixture.h"

namespace zk::test {
namespace {

using device::ControlKind;
using device::ControlState;

// One line per described control: role, name in quotes, and the unit after a slash.
std::vector<std::string> Heard(const std::vector<device::Accessible>& described) {
    // Each line is built from the role word and the name, plus the unit only when it is non-empty,
    // so a field with a unit reads like textbox "V" / Volts and one without stops after the
    // closing quote.
    std::vector<std::string> lines;
    for (const device::Accessible& a : described) {
        // The name and unit are narrowed to std::string so the whole line compares and prints as
        // plain text in a failing expectation.
        std::string line = std::string(device::RoleName(a.role)) + " \"" + Narrow(a.name) + "\"";
        if (!a.unit.empty()) line += " / " + Narrow(a.unit);
        lines.push_back(line);
    }
    return lines;
}

// Builds a control from kind, text, screen rectangle (left, top, right, bottom) and read-only
// flag; every other field keeps its default, which Hidden and Borderless below change for the
// cases that need it.
ControlState At(ControlKind kind, std::u16string text, RECT rect, bool readOnly = false) {
    ControlState c;
    c.kind = kind;
    c.text = std::move(text);
    c.screenRect = rect;
    c.readOnly = readOnly;
    return c;
}

// One hand-made layout: a description used as its printed name, the controls in the order they are
// created, and the lines expected from Describe, in order.
struct LayoutCase {
    const char* what;
    std::vector<ControlState> controls;
    std::vector<std::string> heard;
};

// gtest finds this overload by argument lookup and prints the description of a failing case
// instead of a byte dump of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.what;
}

// Each instance checks one layout from the table below.
class LabelRuleTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LabelRuleTest, NamesEachControlByWhatStandsBesideIt) {
    // Describe gets the controls alone, so the names in the expected lines can only come from
    // where the other controls stand and what they say.
    EXPECT_EQ(Heard(device::Describe(GetParam().controls)), GetParam().heard);
}

// Takes and returns a copy, so it can wrap an At call inside the table.
ControlState Hidden(ControlState c) {
    c.visible = false;
    return c;
}

// Unframed, a read-only edit is treated as a label rather than a result, as the borderless case
// shows.
ControlState Borderless(ControlState c) {
    c.framed = false;
    return c;
}

// Short aliases for the kinds used in the layout table below.
const auto S = ControlKind::Static;
const auto E = ControlKind::Edit;
const auto L = ControlKind::List;

// Worked example from the first case: the text "N" spans x 2 to 20 and y 11 to 21, left of the
// edit at x 30 to 90 and within its rows 10 to 22, so it names the field although it comes later
// in the list. A text that names a control is not heard on its own, while one that names nothing
// is heard as text, like "Above" and "Legend". The table also shows that a read-only framed edit
// is heard as output, and a selector after it as that result's unit selector.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LabelRuleTest,
    ::testing::Values(
        LayoutCase{"a text to the left, created after the field",
                   {At(E, u"", {30, 10, 90, 22}), At(S, u"N", {2, 11, 20, 21})},
                   {"textbox \"N\""}},
        LayoutCase{"a text directly above when none is to the left",
                   {At(S, u"Hours", {30, 0, 80, 10}), At(E, u"", {30, 12, 90, 24})},
                   {"textbox \"Hours\""}},
        LayoutCase{"the text to the left wins over the one above",
                   {At(S, u"Above", {30, 0, 80, 10}), At(S, u"Left", {0, 12, 25, 22}),
                    At(E, u"", {30, 12, 90, 24})},
                   {"text \"Above\"", "textbox \"Left\""}},
        LayoutCase{"a text above but off to the side names nothing",
                   {At(S, u"Legend", {100, 0, 140, 10}), At(E, u"", {30, 12, 90, 24})},
                   {"text \"Legend\"", "textbox \"\""}},
        LayoutCase{"a second field on the row is not named by the first one's text",
                   {At(S, u"A", {0, 10, 10, 20}), At(E, u"", {12, 10, 50, 22}),
                    At(E, u"", {60, 10, 100, 22})},
                   {"textbox \"A\"", "textbox \"\""}},
        LayoutCase{"texts and a selector's entry to the left read in order",
                   {At(S, u"Cost /", {0, 30, 20, 40}), At(L, u"kWh", {25, 30, 70, 42}),
                    At(E, u"", {75, 30, 130, 42})},
                   {"spinbutton \"Cost /\"", "textbox \"Cost / kWh\""}},
        LayoutCase{"a unit text and a unit selector to the right; results read-only",
                   {At(S, u"V", {0, 10, 10, 20}), At(E, u"", {12, 10, 60, 22}),
                    At(S, u"Meter", {64, 10, 100, 20}), At(S, u"E", {0, 30, 10, 40}),
                    At(E, u"4", {12, 30, 60, 42}, true), At(L, u"Watts", {64, 30, 100, 42})},
                   {"textbox \"V\" / Meter", "output \"E\" / Watts", "spinbutton \"E unit\""}},
        LayoutCase{"a selector heading the form is its mode, one before a field its quantity",
                   {At(L, u"Power", {20, 2, 120, 14}), At(L, u"I", {0, 30, 25, 42}),
                    At(E, u"", {30, 30, 80, 42})},
                   {"spinbutton \"Mode\"", "spinbutton \"Quantity\"", "textbox \"I\""}},
        LayoutCase{"a borderless read-only edit is a label, not a result",
                   {Borderless(At(E, u"R", {0, 10, 25, 22}, true)), At(E, u"", {30, 10, 80, 22})},
                   {"textbox \"R\""}},
        LayoutCase{"hidden controls neither show nor name",
                   {Hidden(At(S, u"Gone", {0, 10, 10, 20})), At(E, u"", {12, 10, 60, 22}),
                    Hidden(At(E, u"", {12, 30, 60, 42}))},
                   {"textbox \"\""}}));

// --- Every form as it opens ----------------------------------------------------------------

struct FormCase {
    // The row of the form in the catalogue list, counted from zero.
    int row;
    // Every line the form gives, in the order of its controls, with its legend text quoted
    // exactly, spaces and line breaks included.
    std::vector<std::string> heard;
};

// Names a failing case by its row rather than by its long list of lines.
void PrintTo(const FormCase& c, std::ostream* out) {
    *out << "row " << c.row;
}

class FormTreeTest : public ::testing::TestWithParam<FormCase> {};

// Each step runs in turn while the program is up: pick the row, open it with the second soft key,
// describe the open form and close it with the first soft key, then close the catalogue so the
// program ends.
TEST_P(FormTreeTest, ReadsAsTheTableSays) {
    const FormCase& form = GetParam();
    std::vector<std::string> heard;
    // The program must end with code 0, which only happens when all four steps ran and both
    // windows were closed.
    EXPECT_EQ(RunProgramSteps({
                  [&] { device::TapListRow(Item(kCatalogueList), form.row); },
                  [] { device::TapSoftKey(1); },
                  [&] {
                      // The form is described as it first opens, before anything is typed, so the
                      // unit lines are the units each form starts with.
                      heard = Heard(device::DescribeWindow(Active()));
                      device::TapSoftKey(0);
                  },
                  [] { device::TapSoftKey(0); },
              }),
              0);
    // Compared after the program has ended, from the copy taken while the form was open.
    EXPECT_EQ(heard, form.heard);
}

// Run with a single step, the catalogue is described at start and closed at once, so the program
// ends with code 0.
TEST(CatalogueTree, IsOneListOfTheTwentyCalculators) {
    std::vector<device::Accessible> described;
    EXPECT_EQ(RunProgramSteps({[&] {
                  described = device::DescribeWindow(Active());
                  device::TapSoftKey(0);
              }}),
              0);
    // ASSERT rather than EXPECT, so described[0] is read only once there is exactly one control.
    ASSERT_EQ(Heard(described), (std::vector<std::string>{"listbox \"\""}));
    // The list has no name of its own; its entries are the calculators, one per catalogue row.
    EXPECT_EQ(described[0].control.entries.size(), static_cast<std::size_t>(kCatalogueSize));
}

// The legend of row 13 is long, so it is kept apart from the table; it must match the form's text
// character for character, spaces and line breaks included.
const char* const kReactanceLegend = "text \"F - Frequency  L - Inductance   \n   C - "
                                     "Capacitance\n  Xl Inductive Reactance \n Xc  Capacitive "
                                     "Reactance\"";

// What a person hears on each form as it opens, in the order of the form's controls.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormTreeTest,
    ::testing::Values(
        FormCase{0,
                 {"spinbutton \"Mode\"", "textbox \"V\" / Volts", "spinbutton \"V unit\"",
                  "spinbutton \"Quantity\"", "textbox \"I\" / Amps", "spinbutton \"I unit\"",
                  "output \"E\" / Watts", "spinbutton \"E unit\"",
                  "text \"    V = Voltage    E = Power \n I = Current   R = Ressiatance\""}},
        FormCase{1,
                 {"spinbutton \"Mode\"", "textbox \"V\" / Volts", "spinbutton \"V unit\"",
                  "textbox \"I\" / Amps", "spinbutton \"I unit\"", "textbox \"PF\"",
                  "output \"E\" / Watts", "spinbutton \"E unit\"",
                  "text \"V- Voltage  I- Current \npf - PowerFactor  E- Power\""}},
        FormCase{2,
                 {"spinbutton \"Mode\"", "textbox \"E\" / Watts", "spinbutton \"E unit\"",
                  "textbox \"V\" / Volts", "spinbutton \"V unit\"", "textbox \"PF\"",
                  "output \"I\" / Amps", "spinbutton \"I unit\"",
                  "text \"V- Voltage  I- Current \npf - PowerFactor  E- Power\""}},
        FormCase{3,
                 {"spinbutton \"Mode\"", "textbox \"V\" / Volts", "spinbutton \"V unit\"",
                  "textbox \"I\" / Amps", "spinbutton \"I unit\"", "textbox \"Ef\"",
                  "textbox \"PF\"", "output \"HP\""}},
        FormCase{4,
                 {"spinbutton \"Mode\"", "textbox \"V\" / Volts", "spinbutton \"V unit\"",
                  "textbox \"HP\"", "textbox \"Ef\"", "textbox \"PF\"", "output \"I\" / Amps",
                  "spinbutton \"I unit\""}},
        FormCase{5,
                 {"spinbutton \"Mode\"", "textbox \"V\" / Volts", "spinbutton \"V unit\"",
                  "textbox \"I\" / Amps", "spinbutton \"I unit\"", "textbox \"HP\"",
                  "textbox \"PF\"", "output \"Eff\""}},
        FormCase{6,
                 {"spinbutton \"Mode\"", "textbox \"E\" / Watts", "spinbutton \"E unit\"",
                  "textbox \"V\" / Volts", "spinbutton \"V unit\"", "textbox \"I\" / Amps",
                  "spinbutton \"I unit\"", "output \"Pf\""}},
        FormCase{7,
                 {"spinbutton \"Mode\"", "textbox \"LF\"", "textbox \"SA\"", "output \"LI\"",
                  "text \"LI - Luminous Intensity \nLF - Luminous Flux\n SA- Solid Angle\""}},
        FormCase{8,
                 {"textbox \"No. Of Watts\" / Watts", "spinbutton \"No. Of Watts unit\"",
                  "textbox \"Hours / Day\"", "spinbutton \"Cost /\"", "textbox \"Cost / Watts\"",
                  "output \"Cost / Day\"", "output \"Cost / Week\"", "output \"Cost / Month\" / 30",
                  "output \"Cost / Year\"", "spinbutton \"Cost / Month unit\""}},
        FormCase{9,
                 {"textbox \"R\" / Ohms", "spinbutton \"R unit\"", "textbox \"I\" / Amps",
                  "spinbutton \"I unit\"", "textbox \"Time\"", "output \"Energy\" / Joules",
                  "text \"R - Resistance    I - Current\""}},
        FormCase{10,
                 {"textbox \"L\" / Henry", "spinbutton \"L unit\"", "textbox \"I\" / Amps",
                  "spinbutton \"I unit\"", "output \"Energy\" / Joules",
                  "text \"L - Inductance   I - Current\""}},
        FormCase{11,
                 {"textbox \"C\" / Farad", "spinbutton \"C unit\"", "textbox \"V\" / Volt",
                  "spinbutton \"V unit\"", "output \"Energy\" / Joules",
                  "text \"C- Capacitance  V- Voltage\""}},
        FormCase{12,
                 {"spinbutton \"Mode\"", "textbox \"Ran\"", "textbox \"Rbn\"", "textbox \"Rcn\"",
                  "output \"Rab\"", "output \"Rbc\"", "output \"Rac\""}},
        FormCase{13,
                 {"spinbutton \"Mode\"", "textbox \"F\" / Hertz", "spinbutton \"F unit\"",
                  "textbox \"L\" / Henry", "spinbutton \"L unit\"", "output \"Xl\" / Ohm",
                  "spinbutton \"Xl unit\"", kReactanceLegend}},
        FormCase{14,
                 {"textbox \"L\" / Henry", "spinbutton \"L unit\"", "textbox \"C\" / Farad",
                  "spinbutton \"C unit\"", "output \"F\" / Hertz", "spinbutton \"F unit\"",
                  "text \"L - Inductance    C - Capacitance  F - Frequency\""}},
        FormCase{15,
                 {"textbox \"N\"", "textbox \"Per\" / Henry/Meter", "textbox \"A\" / Sq. Meter",
                  "textbox \"l\" / Meter", "output \"L\" / Henry", "spinbutton \"L unit\"",
                  "text \"Per -  Permeability\""}},
        FormCase{16,
                 {"text \"e -  Permitivity\"", "textbox \"e\" / Farad/Meter",
                  "textbox \"A\" / Sq. Meter", "textbox \"d\" / Meter", "output \"C\" / Farad",
                  "spinbutton \"C unit\""}},
        FormCase{17,
                 {"spinbutton \"Mode\"", "textbox \"R1\" / Ohm", "spinbutton \"R1 unit\"",
                  "textbox \"R2\" / Ohm", "spinbutton \"R2 unit\"", "textbox \"R3\" / Ohm",
                  "spinbutton \"R3 unit\"", "textbox \"R4\" / Ohm", "spinbutton \"R4 unit\"",
                  "output \"R\" / Ohm", "spinbutton \"R unit\"", "button \"1\"", "button \"5\"",
                  "button \"9\"", "button \"13\"", "button \"17\"", "button \"21\""}},
        FormCase{18,
                 {"spinbutton \"Mode\"", "textbox \"C1\" / Farad", "spinbutton \"C1 unit\"",
                  "textbox \"C2\" / Farad", "spinbutton \"C2 unit\"", "textbox \"C3\" / Farad",
                  "spinbutton \"C3 unit\"", "textbox \"C4\" / Farad", "spinbutton \"C4 unit\"",
                  "output \"C\" / Farad", "spinbutton \"C unit\"", "button \"1\"", "button \"5\"",
                  "button \"9\"", "button \"13\"", "button \"17\"", "button \"21\""}},
        FormCase{19,
                 {"spinbutton \"Mode\"", "textbox \"L1\" / Henry", "spinbutton \"L1 unit\"",
                  "textbox \"L2\" / Henry", "spinbutton \"L2 unit\"", "textbox \"L3\" / Henry",
                  "spinbutton \"L3 unit\"", "textbox \"L4\" / Henry", "spinbutton \"L4 unit\"",
                  "output \"L\" / Henry", "spinbutton \"L unit\"", "button \"1\"", "button \"5\"",
                  "button \"9\"", "button \"13\"", "button \"17\"", "button \"21\""}}));

} // namespace
} // namespace zk::test
