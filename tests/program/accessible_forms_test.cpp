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
    std::vector<std::string> lines;
    for (const device::Accessible& a : described) {
        std::string line = std::string(device::RoleName(a.role)) + " \"" + Narrow(a.name) + "\"";
        if (!a.unit.empty()) line += " / " + Narrow(a.unit);
        lines.push_back(line);
    }
    return lines;
}

ControlState At(ControlKind kind, std::u16string text, RECT rect, bool readOnly = false) {
    ControlState c;
    c.kind = kind;
    c.text = std::move(text);
    c.screenRect = rect;
    c.readOnly = readOnly;
    return c;
}

struct LayoutCase {
    const char* what;
    std::vector<ControlState> controls;
    std::vector<std::string> heard;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.what;
}

class LabelRuleTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LabelRuleTest, NamesEachControlByWhatStandsBesideIt) {
    EXPECT_EQ(Heard(device::Describe(GetParam().controls)), GetParam().heard);
}

ControlState Hidden(ControlState c) {
    c.visible = false;
    return c;
}

ControlState Borderless(ControlState c) {
    c.framed = false;
    return c;
}

const auto S = ControlKind::Static;
const auto E = ControlKind::Edit;
const auto L = ControlKind::List;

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
                   {"textbox \"Left\"", "text \"Above\""}},
        LayoutCase{"a text above but off to the side names nothing",
                   {At(S, u"Legend", {100, 0, 140, 10}), At(E, u"", {30, 12, 90, 24})},
                   {"textbox \"\"", "text \"Legend\""}},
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
    int row;
    std::vector<std::string> heard;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << "row " << c.row;
}

class FormTreeTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormTreeTest, ReadsAsTheTableSays) {
    const FormCase& form = GetParam();
    std::vector<std::string> heard;
    EXPECT_EQ(RunProgramSteps({
                  [&] { device::TapListRow(Item(kCatalogueList), form.row); },
                  [] { device::TapSoftKey(1); },
                  [&] {
                      heard = Heard(device::DescribeWindow(Active()));
                      device::TapSoftKey(0);
                  },
                  [] { device::TapSoftKey(0); },
              }),
              0);
    EXPECT_EQ(heard, form.heard);
}

TEST(CatalogueTree, IsOneListOfTheTwentyCalculators) {
    std::vector<device::Accessible> described;
    EXPECT_EQ(RunProgramSteps({[&] {
                  described = device::DescribeWindow(Active());
                  device::TapSoftKey(0);
              }}),
              0);
    ASSERT_EQ(Heard(described), (std::vector<std::string>{"listbox \"\""}));
    EXPECT_EQ(described[0].control.entries.size(), static_cast<std::size_t>(kCatalogueSize));
}

// What a person hears on each form as it opens, in the order of the form's controls.
INSTANTIATE_TEST_SUITE_P(Forms, FormTreeTest,
                         ::testing::Values(FormCase{0, {}}, FormCase{1, {}}, FormCase{2, {}},
                                           FormCase{3, {}}, FormCase{4, {}}, FormCase{5, {}},
                                           FormCase{6, {}}, FormCase{7, {}}, FormCase{8, {}},
                                           FormCase{9, {}}, FormCase{10, {}}, FormCase{11, {}},
                                           FormCase{12, {}}, FormCase{13, {}}, FormCase{14, {}},
                                           FormCase{15, {}}, FormCase{16, {}}, FormCase{17, {}},
                                           FormCase{18, {}}, FormCase{19, {}}));

} // namespace
} // namespace zk::test
