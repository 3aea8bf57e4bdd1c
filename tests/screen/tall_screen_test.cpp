// A screen taller than the handheld's 320 pixels at its width of 240 (a phone's page): the shell
// keeps the menu bar and the input panel along the screen's bottom, full-screen forms fill the
// space between the bars, and taps reach what is drawn there, whether the program starts on the
// tall screen or the screen changes height under an open calculator.
#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "core/core.h"
#include "gdi/gdi.h"
#include "gdi/look.h"
#include "platform/classes.h"
#include "program_fixture.h"
#include "screen/input_panel.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace zk::test {
namespace {

constexpr int kHorsePowerRow = 3;
constexpr int kVoltage = 1144;

class TallScreenTest : public ::testing::Test {
  protected:
    void TearDown() override {
        device::Reset();
        screen::SetScreenHeight(look::kScreenHeight);
    }
};

class TallScreen : public TallScreenTest, public ::testing::WithParamInterface<int> {};

RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

void ExpectRect(const RECT& got, const RECT& wanted) {
    EXPECT_EQ(got.left, wanted.left);
    EXPECT_EQ(got.top, wanted.top);
    EXPECT_EQ(got.right, wanted.right);
    EXPECT_EQ(got.bottom, wanted.bottom);
}

// The screen as the shell lays it out for a height: the composed frame's size, the active form
// over the space between the bars, its menu bar along the bottom, the panel right above it.
void ExpectLaidOutFor(int height) {
    const gdi::Framebuffer& frame = screen::Compose().frame;
    EXPECT_EQ(frame.height, height * frame.scale);
    EXPECT_EQ(frame.width, look::kScreenWidth * frame.scale);
    const RECT form{0, look::kNavigationBarHeight, look::kScreenWidth,
                    height - look::kMenuBarHeight};
    ExpectRect(Rect(Active()), form);
    EXPECT_TRUE(device::FullScreen(Active()));
    ExpectRect(Rect(shell::MenuBarOf(Active())), {0, form.bottom, look::kScreenWidth, height});
    ExpectRect(screen::MenuBarRect(), {0, form.bottom, look::kScreenWidth, height});
    ExpectRect(screen::InputPanelRect(),
               {0, form.bottom - screen::kInputPanelHeight, look::kScreenWidth, form.bottom});
}

// The screen point of the input-panel key that types `character`.
POINT KeyPoint(char16_t character) {
    const RECT panel = screen::InputPanelRect();
    for (const screen::PanelKey& key : screen::PanelKeys())
        if (key.kind == screen::PanelKey::Kind::Character && key.character == character)
            return {panel.left + (key.rect.left + key.rect.right) / 2,
                    panel.top + (key.rect.top + key.rect.bottom) / 2};
    ADD_FAILURE() << "no key " << static_cast<int>(character);
    return {};
}

// A tap on the left soft key, where the screen's bottom is.
void TapLeftSoftKey() {
    device::TapScreen({20, gdi::ScreenHeight() - 5});
}

// Started on a screen of this height, the program lays out the catalogue and a calculator along
// its bottom, and the panel's keys and the soft keys work where they are drawn.
TEST_P(TallScreen, TheProgramUsesTheWholeScreen) {
    const int height = GetParam();
    screen::SetScreenHeight(height);
    ASSERT_EQ(gdi::ScreenHeight(), height);
    std::u16string typed;
    const int code = RunProgramSteps({
        [=] { ExpectLaidOutFor(height); },
        [] { device::TapListRow(Item(kCatalogueList), kHorsePowerRow); },
        [] { device::TapSoftKey(1); },
        [=] {
            ExpectLaidOutFor(height);
            EXPECT_TRUE(device::InputPanelRaised());
            TapItem(kVoltage);
        },
        [] { device::TapScreen(KeyPoint(u'7')); }, [&] { typed = TextOf(kVoltage); },
        TapLeftSoftKey, // Close the calculator
        [=] {
            EXPECT_EQ(core::WindowText(Active()), u"Zelkor");
            ExpectLaidOutFor(height);
        },
        TapLeftSoftKey, // Close the catalogue
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(typed, u"7");
}

INSTANTIATE_TEST_SUITE_P(Heights, TallScreen,
                         ::testing::Values(look::kScreenHeight, 519, look::kMaxScreenHeight));

// A change of height under an open calculator with its pop-up open: the pop-up closes, both
// full-screen forms, the main window behind them and the menu bars follow the new bottom, and
// composing only what changed gives the whole frame.
TEST_F(TallScreenTest, TheFormsAndBarsFollowTheNewBottomWhenTheHeightChanges) {
    std::vector<int> heights;
    const int code = RunProgramSteps({
        [] { device::TapListRow(Item(kCatalogueList), kHorsePowerRow); },
        [] { device::TapSoftKey(1); },
        [] { device::TapSoftKey(1); }, // the calculator's menu
        [&] {
            ASSERT_FALSE(device::PopupItems().empty());
            for (int height : {600, 400, 2000, 100}) {
                screen::SetScreenHeight(height);
                heights.push_back(gdi::ScreenHeight());
                EXPECT_TRUE(device::PopupItems().empty());
                ExpectLaidOutFor(gdi::ScreenHeight());
                const gdi::Framebuffer& kept = screen::Compose().frame;
                EXPECT_EQ(kept.pixels, screen::ComposeAfresh().pixels);
                for (HWND top : core::TopLevelWindows())
                    if (!core::IsClass(top, classes::kMenuBar))
                        ExpectRect(Rect(top), core::FormArea());
            }
        },
        TapLeftSoftKey,
        TapLeftSoftKey,
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(heights, (std::vector<int>{600, 400, look::kMaxScreenHeight, look::kScreenHeight}));
}

} // namespace
} // namespace zk::test
