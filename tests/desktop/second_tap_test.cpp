// The second tap of a double tap at a screen point, as the window gives a double click: the
// window under the point gets a double click in place of a second tap.
#include <gtest/gtest.h>

#include "app/application.h"
#include "device/device.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "screen_points.h"

namespace zk::test {
namespace {

std::u16string ActiveCaption() {
    WCHAR caption[64] = {};
    GetWindowTextW(Active(), caption, 64);
    return caption;
}

// Each test starts from a program that has not run yet.
class SecondTapScreen : public ::testing::Test {
  protected:
    void SetUp() override { device::Reset(); }
    void TearDown() override { device::Reset(); }
};

// Opens the Ohm's law calculator (catalogue row 0) in one round.
void OpenOhmsLaw() {
    device::TapListRow(Item(IDC_CATALOGUE_LIST), 0);
    device::TapSoftKey(1);
}

TEST_F(SecondTapScreen, OnACatalogueRowSelectsItAndOpensNothing) {
    POINT row{};
    const int exitCode = RunProgramSteps({
        [&] {
            row = CataloguePoint(2);
            device::TapScreen(row);
        },
        [&] { device::SecondTapScreen(row); },
        [] {
            EXPECT_EQ(TextOf(IDC_CATALOGUE_LIST), u"Current Calculator");
            EXPECT_EQ(ActiveCaption(), u"Zelkor") << "a double tap opened a calculator";
            device::TapSoftKey(0);
        },
    });
    EXPECT_EQ(exitCode, 0);
}

TEST_F(SecondTapScreen, OnASpinArrowStepsAgain) {
    POINT arrow{};
    RunProgramSteps({
        OpenOhmsLaw,
        [&] {
            ASSERT_EQ(TextOf(kModeList), u"Power");
            arrow = SpinArrowPoint(kModeArrows, true);
            device::TapScreen(arrow);
        },
        [&] { device::SecondTapScreen(arrow); },
        [] {
            EXPECT_EQ(TextOf(kModeList), u"Current") << "a double click on the arrow steps twice";
            device::TapSoftKey(0);
        },
        [] { device::TapSoftKey(0); },
    });
}

TEST_F(SecondTapScreen, OnNothingClosesAnOpenMenu) {
    RunProgramSteps({
        OpenOhmsLaw,
        [] { device::TapSoftKey(1); },
        [] {
            ASSERT_FALSE(device::PopupItems().empty());
            device::SecondTapScreen({2, 2}); // the navigation bar: no window there
        },
        [] {
            EXPECT_TRUE(device::PopupItems().empty());
            EXPECT_EQ(ActiveCaption(), u"Ohm's Law");
            device::TapSoftKey(0);
        },
        [] { device::TapSoftKey(0); },
    });
}

} // namespace
} // namespace zk::test
