// What the window and the page do with their keys (device/key_actions), on the real program's
// Ohm's law calculator: text typed with its point through the menu, and copy and paste through a
// desktop clipboard of the test's own; and the mouse wheel over the catalogue.
#include "device/key_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/power_ids.h"

namespace zk::test {
namespace {

constexpr int kVolts = IDC_OHMS_FIRST;

// Runs the program: opens Ohm's law from the catalogue and taps its first field, takes the steps
// given, then closes the calculator and the catalogue. Gives whether every step ran.
bool InOhmsLaw(std::vector<Step> steps) {
    bool ended = false;
    std::vector<Step> all = {[] { device::TapListRow(Item(IDC_CATALOGUE_LIST), 0); },
                             [] { device::TapSoftKey(1); }, [] { TapItem(kVolts); }};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back([] { device::TapSoftKey(0); });
    all.push_back([&ended] {
        ended = true;
        device::TapSoftKey(0);
    });
    return RunProgramSteps(all) == 0 && ended;
}

// What the desktop's clipboard was handed, and what it holds for a paste.
struct DesktopClipboard {
    std::vector<std::u16string> put;
    std::u16string holds;

    device::SystemClipboard Hooks() {
        return {[this](std::u16string_view text) { put.emplace_back(text); },
                [this] { return holds; }};
    }
};

TEST(KeyCarrier, TypesEachCharacterInARoundAndThePointThroughTheMenu) {
    device::KeyCarrier keys;
    // One round of the window: a pending second half, else the next character typed.
    const Step round = [&] { keys.FollowUp() || keys.TypeNext(); };
    std::vector<Step> steps = {[&] { keys.Type(u"3.5"); }};
    steps.insert(steps.end(), 5, round); // "3"; the menu opened; "Decimal Point" taken; "5"
    steps.push_back([] {
        EXPECT_EQ(TextOf(kVolts), u"3.5");
        EXPECT_TRUE(device::PopupItems().empty());
    });
    EXPECT_TRUE(InOhmsLaw(steps));
}

TEST(KeyCarrier, CopiesTheWholeFieldWithNothingSelectedAndTheSelectionOtherwise) {
    DesktopClipboard desktop;
    device::KeyCarrier keys(desktop.Hooks());
    const device::KeyAction copy{.kind = device::KeyAction::Kind::Copy};
    EXPECT_TRUE(InOhmsLaw({
        [] { Type(u"125"); },
        [&] {
            EXPECT_FALSE(keys.Do(copy)) << "the whole field needs no round of the program";
            EXPECT_EQ(desktop.put, std::vector<std::u16string>{u"125"});
            EXPECT_EQ(device::ClipboardText(), u"125");
            SetSelection(0, 2);
        },
        [&] { EXPECT_TRUE(keys.Do(copy)); },
        [&] {
            keys.FollowUp();
            EXPECT_EQ(desktop.put, (std::vector<std::u16string>{u"125", u"12"}));
        },
    }));
}

TEST(KeyCarrier, PastesWhatTheDesktopHoldsAndNothingWithoutIt) {
    DesktopClipboard desktop;
    desktop.holds = u"42";
    device::KeyCarrier keys(desktop.Hooks());
    device::KeyCarrier page; // the page's paste comes with its own event, not as a key
    const device::KeyAction paste{.kind = device::KeyAction::Kind::Paste};
    EXPECT_TRUE(InOhmsLaw({
        [&] { EXPECT_FALSE(page.Do(paste)); },
        [&] {
            EXPECT_EQ(TextOf(kVolts), u"");
            EXPECT_TRUE(keys.Do(paste));
        },
        [] { EXPECT_EQ(TextOf(kVolts), u"42"); },
    }));
}

// The wheel over the catalogue moves its selection as Down and Up do: towards the user (next),
// down the list.
TEST(Wheel, OverTheCatalogueMovesTheSelectionDownTowardsTheUserAndUpAway) {
    std::vector<std::u16string> selected;
    const auto wheel = [](bool next) {
        const RECT list = device::Control(Active(), IDC_CATALOGUE_LIST)->screenRect;
        EXPECT_TRUE(
            device::WheelAt({(list.left + list.right) / 2, (list.top + list.bottom) / 2}, next));
    };
    const int exitCode = RunProgramSteps({
        [] { device::TapListRow(Item(IDC_CATALOGUE_LIST), 5); },
        [&] { wheel(true); },
        [&] {
            selected.push_back(TextOf(IDC_CATALOGUE_LIST));
            wheel(false);
        },
        [&] { wheel(false); },
        [&] {
            selected.push_back(TextOf(IDC_CATALOGUE_LIST));
            EXPECT_TRUE(device::Control(Active(), IDC_CATALOGUE_LIST)) << "the wheel opened a form";
            device::TapSoftKey(0);
        },
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(selected, (std::vector<std::u16string>{u"PowerFactor", u"HP Current Calculator"}));
}

} // namespace
} // namespace zk::test
