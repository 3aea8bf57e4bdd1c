// Composing only what changed: through a session of the whole program (the catalogue, calculators
// typed into, the input panel raised, lowered and typed on, the menu's pop-up, other scales, forms
// closed), every frame Compose keeps must be the frame composed whole from scratch, and outside
// the rectangle it says changed, the frame before it, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "gdi/gdi.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/power_ids.h"
#include "screen/input_panel.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

using Pixels = std::vector<gdi::Pixel>;

constexpr int kHorsePowerRow = 3, kNetworkRow = 17, kLastRow = 30;
constexpr int kVoltage = IDC_POWER_FIELD1;

POINT CentreOf(RECT r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A tap on the input panel's key at `index` in its table.
void TapPanelKey(std::size_t index) {
    const RECT panel = screen::InputPanelRect();
    const POINT c = CentreOf(screen::PanelKeys().at(index).rect);
    device::TapScreen({panel.left + c.x, panel.top + c.y});
}

std::size_t PanelKeyIndex(screen::PanelKey::Kind kind, char16_t character = 0) {
    const auto& keys = screen::PanelKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == kind && keys[i].character == character) return i;
    ADD_FAILURE() << "no such key";
    return 0;
}

struct Action {
    const char* name;
    std::function<void()> input;
};

// The pixels of `frame` outside `r` that differ from `before` (of the same size).
int ChangedOutside(const gdi::Framebuffer& frame, const Pixels& before, RECT r) {
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            const std::size_t i = static_cast<std::size_t>(y) * frame.width + x;
            if (!inside && frame.pixels[i] != before[i]) ++count;
        }
    return count;
}

int Differing(const Pixels& a, const Pixels& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) ++count;
    return count;
}

// A top-level window that paints itself red.
LRESULT RedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    gdi::FillSolid(dc, paint.rcPaint, RGB(255, 0, 0));
    EndPaint(hwnd, &paint);
    return 0;
}

HWND MakeRedWindow(RECT r) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RedProc;
        wc.lpszClassName = u"ZkComposeRed";
        return RegisterClassW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, u"ZkComposeRed", u"Red", WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

class Composition : public ::testing::Test {
  protected:
    void TearDown() override {
        screen::SetScale(1);
        device::Reset();
    }

    // Runs the program through the actions, checking the frames at the start and after each
    // action but the last, which ends the program.
    void RunChecked(const std::vector<Action>& actions) {
        std::vector<Step> steps;
        const char* after = "the start";
        for (const Action& action : actions) {
            steps.push_back([this, after, input = action.input] {
                Check(after);
                input();
            });
            after = action.name;
        }
        EXPECT_EQ(RunProgramSteps(std::move(steps)), 0);
        EXPECT_EQ(checked_, actions.size());
    }

    void Check(const char* after) {
        SCOPED_TRACE(std::string("after ") + after);
        ++checked_;
        const screen::Composed composed = screen::Compose();
        const gdi::Framebuffer& frame = composed.frame;
        if (previous_.size() == frame.pixels.size())
            EXPECT_EQ(ChangedOutside(frame, previous_, composed.changed), 0)
                << "pixels changed outside the rectangle said to have changed";
        else
            EXPECT_EQ(composed.changed.right - composed.changed.left, frame.width)
                << "a frame of a new size changes as a whole";
        const gdi::Framebuffer fresh = screen::ComposeAfresh();
        ASSERT_EQ(fresh.pixels.size(), frame.pixels.size());
        EXPECT_EQ(Differing(frame.pixels, fresh.pixels), 0)
            << "pixels differ from the frame composed from scratch";
        // A display may compose again with nothing new to show.
        const screen::Composed again = screen::Compose();
        EXPECT_TRUE(gdi::IsEmpty(again.changed)) << "nothing changed since, but a change is said";
        previous_ = frame.pixels;
    }

  private:
    Pixels previous_;
    std::size_t checked_ = 0;
};

TEST_F(Composition, EveryFrameIsTheWholeCompositionAndChangesOnlyWhereItSays) {
    using Kind = screen::PanelKey::Kind;
    const auto list = [] { return Item(IDC_CATALOGUE_LIST); };
    const auto panelButton = [] { device::TapScreen(CentreOf(screen::InputPanelButtonRect())); };
    RunChecked({
        {"a catalogue row chosen", [&] { device::TapListRow(list(), kHorsePowerRow); }},
        {"the catalogue scrolled to its end", [&] { device::TapListRow(list(), kLastRow); }},
        {"the catalogue scrolled back", [&] { device::TapListRow(list(), kHorsePowerRow); }},
        {"a calculator opened", [] { device::TapSoftKey(1); }},
        {"a field tapped", [] { TapItem(kVoltage); }},
        {"digits typed", [] { Type(u"230"); }},
        {"a digit erased", [] { PressAndRelease(device::Key::Backspace); }},
        {"the panel lowered", panelButton},
        {"a digit typed under no panel", [] { Type(u"4"); }},
        {"the panel raised", panelButton},
        {"a panel key tapped", [] { TapPanelKey(PanelKeyIndex(Kind::Character, u'7')); }},
        {"Shift latched", [] { TapPanelKey(PanelKeyIndex(Kind::Shift)); }},
        {"a capital typed", [] { TapPanelKey(PanelKeyIndex(Kind::Character, u'q')); }},
        {"the panel's backspace", [] { TapPanelKey(PanelKeyIndex(Kind::Backspace)); }},
        {"the menu's pop-up opened", [] { device::TapSoftKey(1); }},
        {"the pop-up closed", [] { device::ClosePopup(); }},
        {"scale 2", [] { screen::SetScale(2); }},
        {"digits typed at scale 2", [] { Type(u"15"); }},
        {"the pop-up opened at scale 2", [] { device::TapSoftKey(1); }},
        {"the pop-up closed at scale 2", [] { device::ClosePopup(); }},
        {"the panel lowered at scale 2", panelButton},
        {"scale 3", [] { screen::SetScale(3); }},
        {"the calculator closed", [] { device::TapSoftKey(0); }},
        {"a calculator with spin selectors chosen",
         [&] { device::TapListRow(list(), kNetworkRow); }},
        {"it opened", [] { device::TapSoftKey(1); }},
        {"its spin selector stepped", [] { PressAndRelease(device::Key::Down); }},
        {"the focus moved on", [] { PressAndRelease(device::Key::Tab); }},
        {"scale 1", [] { screen::SetScale(1); }},
        {"it closed", [] { device::TapSoftKey(0); }},
        {"the catalogue closed, ending the program", [] { device::TapSoftKey(0); }},
    });
}

// Over the blank screen, with nothing behind to paint again: where a window was, the screen shows
// white again at once.
TEST_F(Composition, WhereAWindowWentTheBlankScreenShowsAgain) {
    HWND red = MakeRedWindow({20, 100, 120, 160});
    ASSERT_NE(red, nullptr);
    Check("a window made");
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"it hid", [&] { ShowWindow(red, SW_HIDE); }},
        {"it showed again", [&] { ShowWindow(red, SW_SHOW); }},
        {"it moved", [&] { MoveWindow(red, 60, 180, 100, 60, TRUE); }},
        {"it was destroyed", [&] { DestroyWindow(red); }},
    };
    for (const auto& change : changes) {
        change.change();
        Check(change.name);
    }
}

} // namespace
} // namespace zk::test
