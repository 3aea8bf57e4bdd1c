// The phone's conventions over the program's forms (device/phone.h): Back closes the top form,
// a finger's tap reaches the control it was aimed at, and a finger's drag scrolls the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/application.h"
#include "controls/controls.h"
#include "core/core.h"
#include "device/phone.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/power_ids.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

// The phone the page is measured on: 390 CSS pixels across for the screen's 240 pixels.
constexpr double kCssPixelsPerPixel = 390.0 / 240.0;
constexpr int kOhmsLawRow = 0;
constexpr int kOhmsLawInput = IDC_OHMS_FIRST;   // a digits-only field
constexpr int kOhmsLawResult = IDC_OHMS_RESULT; // a read-only field
// A spin selector's list, whose arrows do not wrap.
constexpr int kOhmsLawSpinList = IDC_OHMS_FIRST_UNITS;
// The spin selector at the form's top, and its arrows.
constexpr int kOhmsLawTopList = IDC_OHMS_MODE;
constexpr int kOhmsLawTopArrows = IDC_OHMS_MODE_SPIN;

void OpenCalculator(int row) {
    device::TapListRow(Item(IDC_CATALOGUE_LIST), row);
}

POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT ScreenRectOf(int id) {
    const auto control = device::Control(Active(), id);
    return control ? control->screenRect : RECT{};
}

HWND FingerTargetAt(POINT p) {
    const auto hit = device::FingerTarget(p);
    return hit ? hit->control.hwnd : nullptr;
}

bool TakesInput(const device::ControlState& c) {
    using device::ControlKind;
    return c.visible && c.enabled && c.kind != ControlKind::Static && c.kind != ControlKind::Other;
}

// Where a finger's target ends, walking from `from` along (dx, dy): how many pixels past `from`
// still reach `hwnd`, and whether what ends it is a neighbour's target, the form's edge or the
// input panel, rather than a spot that reaches nothing.
struct TargetEnd {
    int length = 0;
    bool atNeighbour = false;
};

TargetEnd WalkToTargetEnd(HWND hwnd, POINT from, int dx, int dy, const RECT& form) {
    for (int step = 1;; ++step) {
        const POINT p{from.x + dx * step, from.y + dy * step};
        if (!core::Contains(form, p) || core::Contains(screen::InputPanelRect(), p))
            return {step - 1, true};
        if (const HWND target = FingerTargetAt(p); target != hwnd)
            return {step - 1, target != nullptr};
    }
}

// Runs the steps inside calculator `row`, then closes it and the program.
int RunInCalculator(int row, std::vector<Step> inside) {
    std::vector<Step> steps{[row] { OpenCalculator(row); }, [] { device::TapSoftKey(1); }};
    steps.insert(steps.end(), inside.begin(), inside.end());
    steps.push_back([] { device::TapSoftKey(0); });
    steps.push_back([] { device::TapSoftKey(0); });
    return RunProgramSteps(steps);
}

// --- Back ------------------------------------------------------------------------------------

TEST(PhoneBack, ClosesTheCalculatorAndNeverTheCatalogue) {
    HWND catalogue = nullptr;
    const int exitCode = RunProgramSteps({
        [&] {
            catalogue = Active();
            EXPECT_EQ(device::OpenForms(), 1);
            EXPECT_FALSE(device::CloseTopForm());
        },
        [] { OpenCalculator(kOhmsLawRow); },
        [] { device::TapSoftKey(1); },
        [&] {
            EXPECT_NE(Active(), catalogue);
            EXPECT_EQ(device::OpenForms(), 2);
            EXPECT_TRUE(device::CloseTopForm());
        },
        [&] {
            EXPECT_EQ(Active(), catalogue) << "the calculator is closed, the program runs on";
            EXPECT_EQ(device::OpenForms(), 1);
            device::TapSoftKey(0);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

// --- A finger's tap --------------------------------------------------------------------------

// The size of the finger targets, in CSS pixels at the phone's scale.
struct TargetFigures {
    int controls = 0;
    int wideEnough = 0; // at least 44 x 44
    double narrowest = 1e9;
    double lowest = 1e9;
};

// The control is the target of a finger at its centre, and across and down through its centre its
// target is at least device::kFingerTarget pixels long, or else ends on both sides where a
// neighbour's begins (or the form does): nothing that could be the control's is dead. Adds the
// target's size to the figures.
void CheckAndMeasureTarget(const device::ControlState& c, const RECT& form,
                           TargetFigures& figures) {
    SCOPED_TRACE(c.id);
    const POINT centre = Centre(c.screenRect);
    EXPECT_EQ(FingerTargetAt(centre), c.hwnd);
    double size[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        const int dx = axis == 0 ? 1 : 0, dy = 1 - dx;
        const TargetEnd before = WalkToTargetEnd(c.hwnd, centre, -dx, -dy, form);
        const TargetEnd after = WalkToTargetEnd(c.hwnd, centre, dx, dy, form);
        const int length = before.length + 1 + after.length;
        if (length < device::kFingerTarget) {
            EXPECT_TRUE(before.atNeighbour && after.atNeighbour)
                << (axis == 0 ? "across" : "down") << ": " << length << " pixels";
        }
        size[axis] = length * kCssPixelsPerPixel;
    }
    ++figures.controls;
    if (size[0] >= 44 && size[1] >= 44) ++figures.wideEnough;
    figures.narrowest = std::min(figures.narrowest, size[0]);
    figures.lowest = std::min(figures.lowest, size[1]);
}

// Every control of every form is reached by a finger (CheckAndMeasureTarget); prints the size of
// the targets at the phone's scale.
TEST(PhoneFinger, EveryControlOfEveryFormIsReachedAndTheTargetsAreMeasured) {
    TargetFigures figures;
    for (int row = 0; row < kCatalogueSize; ++row) {
        RunInCalculator(row, {[&figures, row] {
                            SCOPED_TRACE(row);
                            const RECT form = core::ScreenRect(Active());
                            for (const device::ControlState& c : device::Controls(Active()))
                                if (TakesInput(c)) CheckAndMeasureTarget(c, form, figures);
                        }});
    }
    std::printf("finger targets at 390 CSS px across: %d controls, %d at least 44 x 44 CSS px (the "
                "others between neighbours); the narrowest %.0f CSS px, the lowest %.0f CSS px\n",
                figures.controls, figures.wideEnough, figures.narrowest, figures.lowest);
    EXPECT_GT(figures.controls, 100);
}

// A finger a few pixels above a spin selector's arrows steps the list, where the stylus at the
// same point does nothing: the arrows are horizontal, the right one steps to the next entry.
POINT AboveTheRightArrow() {
    const RECT arrows = ScreenRectOf(kOhmsLawTopArrows);
    return {arrows.right - 2, arrows.top - 3};
}

TEST(PhoneFinger, ATapNearASpinArrowStepsItsList) {
    RunInCalculator(kOhmsLawRow,
                    {
                        [] {
                            ASSERT_EQ(FingerTargetAt(AboveTheRightArrow()),
                                      Item(kOhmsLawTopArrows));
                            device::TapScreen(AboveTheRightArrow());
                        },
                        [] {
                            EXPECT_EQ(device::Control(Active(), kOhmsLawTopList)->selection, 0)
                                << "the stylus reaches only what it touches";
                            device::FingerTap(AboveTheRightArrow(), false);
                        },
                        [] { EXPECT_EQ(device::Control(Active(), kOhmsLawTopList)->selection, 1); },
                    });
}

// A tap on a spin selector's text steps it to the next entry, and after the last back to the
// first, though its arrows do not wrap.
TEST(PhoneFinger, ATapOnASpinSelectorsTextStepsItAndComesRoundAgain) {
    int entries = 0;
    std::vector<Step> taps{[&] {
        entries = device::EntryCount(Item(kOhmsLawSpinList));
        ASSERT_GT(entries, 1);
    }};
    std::vector<int> seen;
    for (int tap = 0; tap < 8; ++tap)
        taps.push_back([&] {
            if (static_cast<int>(seen.size()) > entries) return;
            seen.push_back(device::Control(Active(), kOhmsLawSpinList)->selection);
            device::FingerTap(Centre(ScreenRectOf(kOhmsLawSpinList)), false);
        });
    RunInCalculator(kOhmsLawRow, taps);
    ASSERT_GT(seen.size(), 2u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<int>(i) % entries) << "after " << i << " taps";
}

// With the input panel lowered, a finger's tap into a field one types in raises it; a tap into
// a result field, and the stylus, leave it lowered.
TEST(PhoneFinger, ATapIntoAFieldRaisesTheLoweredInputPanel) {
    RunInCalculator(
        kOhmsLawRow,
        {
            [] {
                EXPECT_TRUE(device::InputPanelRaised()) << "a calculator asks for the panel";
                device::TapScreen(Centre(screen::InputPanelButtonRect()));
            },
            [] {
                ASSERT_FALSE(device::InputPanelRaised());
                device::TapScreen(Centre(ScreenRectOf(kOhmsLawInput)));
            },
            [] {
                EXPECT_FALSE(device::InputPanelRaised()) << "the stylus leaves the panel as it is";
                device::FingerTap(Centre(ScreenRectOf(kOhmsLawResult)), false);
            },
            [] {
                EXPECT_FALSE(device::InputPanelRaised()) << "nothing is typed into a result";
                device::FingerTap(Centre(ScreenRectOf(kOhmsLawInput)), false);
            },
            [] {
                EXPECT_TRUE(device::InputPanelRaised());
                EXPECT_EQ(device::FocusedControl(Active())->id, kOhmsLawInput);
            },
        });
}

// --- A finger's drag -------------------------------------------------------------------------

// A drag over the catalogue pulls its rows along by whole rows and selects nothing; it stops at
// the last row; a finger's tap afterwards selects the row now under it.
TEST(PhoneFinger, ADragScrollsTheCatalogueAndATapThenSelectsTheRowUnderIt) {
    constexpr int kRowHeight = 18;
    POINT start{};
    int topRowsTap = -1;
    const int exitCode = RunProgramSteps({
        [&] {
            const RECT list = ScreenRectOf(IDC_CATALOGUE_LIST);
            start = {Centre(list).x, list.top + kRowHeight * 2 + kRowHeight / 2};
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, -3 * kRowHeight - kRowHeight / 3, false);
        },
        [&] {
            EXPECT_EQ(device::Control(Active(), IDC_CATALOGUE_LIST)->selection, -1);
            device::FingerTap(start, false);
        },
        [&] {
            topRowsTap = device::Control(Active(), IDC_CATALOGUE_LIST)->selection;
            EXPECT_EQ(topRowsTap, 2 + 3) << "three rows up, with the finger";
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, -40 * kRowHeight, false);
        },
        [&] { device::FingerTap(start, false); },
        [&] {
            const auto list = device::Control(Active(), IDC_CATALOGUE_LIST);
            EXPECT_GT(list->selection, topRowsTap);
            EXPECT_LT(list->selection, kCatalogueSize) << "the rows stop at the last";
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, 40 * kRowHeight, false);
        },
        [&] { device::FingerTap(start, false); },
        [] {
            EXPECT_EQ(device::Control(Active(), IDC_CATALOGUE_LIST)->selection, 2)
                << "dragged down, back at the first row";
            device::TapSoftKey(0);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace zk::test
