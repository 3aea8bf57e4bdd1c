// Painting for a display that shows no painted screen (a script run, the terminal): windows are
// painted only when a frame is composed, never while the program waits, and the composed frame
// is the one a display that shows the screen gets.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/imagelist.h"
#include "gdi/gdi.h"
#include "program_fixture.h"
#include "resources/app_ids.h"
#include "resources/power_ids.h"
#include "screen/screen.h"

namespace zk::test {
namespace {

using Pixels = std::vector<gdi::Pixel>;

// Hands the program one step per wait, and says whether it shows the painted screen.
class PaintingDisplay final : public device::Display {
  public:
    PaintingDisplay(std::vector<Step> steps, bool shows)
        : steps_(std::move(steps)), shows_(shows) {}
    void WaitForInput() override {
        if (next_ < steps_.size())
            steps_[next_++]();
        else
            device::RequestStop(0);
    }
    bool ShowsPaintedScreen() const override { return shows_; }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool shows_;
};

struct Pictures {
    std::vector<Pixels> frames;       // composed where the steps take a picture
    std::vector<bool> paintedBetween; // per input: whether windows were painted while it ran
};

// The program through a catalogue choice, a calculator with typing and its menu's pop-up opened
// and closed, and the calculator closed again: a picture after each, and whether anything was
// painted while each input was carried out (seen as a change of the windows' framebuffer).
Pictures RunThrough(bool shows) {
    const std::vector<std::function<void()>> inputs = {
        [] { TapItem(IDC_CATALOGUE_LIST); },
        [] { device::TapListRow(Item(IDC_CATALOGUE_LIST), 3); },
        [] { device::TapSoftKey(1); },
        [] { TapItem(IDC_POWER_FIELD1); },
        [] { Type(u"230"); },
        [] { device::TapSoftKey(1); },
        [] { device::ClosePopup(); },
        [] { PressAndRelease(device::Key::Back); },
        [] { device::TapSoftKey(0); },
    };
    Pictures run;
    std::optional<Pixels> before;
    std::vector<Step> steps;
    for (const auto& input : inputs) {
        steps.push_back([&run, &before, input] {
            const Pixels& windows = gdi::ScreenFramebuffer().pixels;
            if (before) run.paintedBetween.push_back(windows != *before);
            run.frames.push_back(screen::Compose().frame.pixels);
            before = gdi::ScreenFramebuffer().pixels;
            input();
        });
    }
    PaintingDisplay display(std::move(steps), shows);
    device::SetDisplay(&display);
    WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    device::Reset();
    return run;
}

TEST(DeferredPainting, NothingIsPaintedWhileWaitingAndEachFrameIsTheOneAShowingDisplayGets) {
    const Pictures showing = RunThrough(true);
    const Pictures hidden = RunThrough(false);
    ASSERT_EQ(hidden.frames.size(), showing.frames.size());
    for (std::size_t i = 0; i < hidden.frames.size(); ++i)
        EXPECT_TRUE(hidden.frames[i] == showing.frames[i]) << "the frames differ at picture " << i;
    EXPECT_EQ(hidden.paintedBetween, std::vector<bool>(hidden.paintedBetween.size(), false));
    // The pictures show the input, so the showing display painted while waiting.
    EXPECT_NE(showing.paintedBetween, std::vector<bool>(showing.paintedBetween.size(), false));
}

// Whether the catalogue's row pictures have been cut from their strip (and so decoded).
bool CatalogueImagesDecoded() {
    const LRESULT list = SendMessageW(Item(IDC_CATALOGUE_LIST), LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    const ZkImageList* images = controls::ImageListOf(reinterpret_cast<HIMAGELIST>(list));
    if (!images || images->images.empty()) {
        ADD_FAILURE() << "the catalogue has no row pictures";
        return false;
    }
    return images->images.front().IsMade();
}

// Pictures are decoded when first painted: a run that shows no painted screen decodes the
// catalogue's only for a composed frame (the screenshot tests see them in it).
TEST(DeferredPainting, TheCataloguePicturesAreDecodedOnlyForAFrame) {
    std::vector<bool> decoded;
    PaintingDisplay display({[&decoded] {
                                decoded.push_back(CatalogueImagesDecoded());
                                screen::Compose();
                                decoded.push_back(CatalogueImagesDecoded());
                            }},
                            false);
    device::SetDisplay(&display);
    WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW);
    device::Reset();
    EXPECT_EQ(decoded, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace zk::test
