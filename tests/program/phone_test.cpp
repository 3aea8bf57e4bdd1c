// The phone's conventions over the program's forms (device/phone.h): Back closes the top form,
// a finger's tap reaches the control it was aimed at, and a finger's drag scrolls the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/application.h"
#include "controls/controls.h"
#include "device/phone.h"
#include "program_fixture.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

// The phone the page is measured on: 390 CSS pixels across for the screen's 240 pixels.
constexpr double kCssPixelsPerPixel = 390.0 / 240.0;
constexpr int kOhmsLawRow = 0;
constexpr int kOhmsLawInput = 1144;    // a digits-only field
constexpr int kOhmsLawResult = 1146;   // a read-only field
constexpr int kOhmsLawSpinList = 1151; // a spin selector's list, whose arrows do not wrap
constexpr int kOhmsLawTopList = 1150;  // the spin selector at the form's top, and its arrows
constexpr int kOhmsLawTopArrows = 1136;

void OpenCalculator(int row) {
    device::TapListRow(Item(kCatalogueList), row);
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

// How many pixels in a row, through `from` and along (dx, dy) both ways, a finger reaches `hwnd`
// from (looking no further than `span` either way).
int ReachAcross(HWND hwnd, POINT from, int dx, int dy, int span) {
    int reached = 0;
    for (int step = -span; step <= span; ++step)
        if (FingerTargetAt({from.x + dx * step, from.y + dy * step}) == hwnd) ++reached;
    return reached;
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

// The control is the target of a finger at its centre, and the band just outside its edges (on
// the form, off the input panel) is never dead: a finger there reaches it or a neighbour. Adds
// its target's size, across and down through its centre, to the figures.
void CheckAndMeasureTarget(const device::ControlState& c, const RECT& form,
                           TargetFigures& figures) {
    SCOPED_TRACE(c.id);
    const POINT centre = Centre(c.screenRect);
    EXPECT_EQ(FingerTargetAt(centre), c.hwnd);
    const RECT r = c.screenRect;
    const int out = device::kFingerReach - 1;
    for (POINT p : {POINT{r.left - out, centre.y}, POINT{r.right - 1 + out, centre.y},
                    POINT{centre.x, r.top - out}, POINT{centre.x, r.bottom - 1 + out}}) {
        if (!core::Contains(form, p) || core::Contains(screen::InputPanelRect(), p)) continue;
        EXPECT_NE(FingerTargetAt(p), nullptr) << p.x << "," << p.y;
    }
    const int span = 2 * device::kFingerReach + 14; // beyond what any target could reach
    const double width = ReachAcross(c.hwnd, centre, 1, 0, span) * kCssPixelsPerPixel;
    const double height = ReachAcross(c.hwnd, centre, 0, 1, span) * kCssPixelsPerPixel;
    ++figures.controls;
    if (width >= 44 && height >= 44) ++figures.wideEnough;
    figures.narrowest = std::min(figures.narrowest, width);
    figures.lowest = std::min(figures.lowest, height);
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
    std::printf("finger targets at 390 CSS px across: %d controls, %d at least 44 x 44 CSS px; "
                "the narrowest %.0f CSS px, the lowest %.0f CSS px\n",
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
            const RECT list = ScreenRectOf(kCatalogueList);
            start = {Centre(list).x, list.top + kRowHeight * 2 + kRowHeight / 2};
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, -3 * kRowHeight - kRowHeight / 3, false);
        },
        [&] {
            EXPECT_EQ(device::Control(Active(), kCatalogueList)->selection, -1);
            device::FingerTap(start, false);
        },
        [&] {
            topRowsTap = device::Control(Active(), kCatalogueList)->selection;
            EXPECT_EQ(topRowsTap, 2 + 3) << "three rows up, with the finger";
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, -40 * kRowHeight, false);
        },
        [&] { device::FingerTap(start, false); },
        [&] {
            const auto list = device::Control(Active(), kCatalogueList);
            EXPECT_GT(list->selection, topRowsTap);
            EXPECT_LT(list->selection, kCatalogueSize) << "the rows stop at the last";
            device::FingerDrag(start, 0, true);
            device::FingerDrag(start, 40 * kRowHeight, false);
        },
        [&] { device::FingerTap(start, false); },
        [] {
            EXPECT_EQ(device::Control(Active(), kCatalogueList)->selection, 2)
                << "dragged down, back at the first row";
            device::TapSoftKey(0);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace zk::test
