// Pixels for the window: the screen blown up crisply, and the icon with its see-through parts.
#include "display/desktop/picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zk::desktop {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A 3 x 2 picture with a stride of 4 (the fourth pixel of a row is not part of it).
const std::vector<gdi::Pixel> kSource = {0x000001, 0x000002, 0x000003, 0xFFFFFF,
                                         0x000004, 0x000005, 0x000006, 0xFFFFFF};
const PixelView kView{kSource.data(), 3, 2, 4};

TEST(DesktopPicture, BlowsEachPixelUpToABlockAndLeavesTheRestOfTheTarget) {
    for (int factor : {1, 2, 3}) {
        const int stride = 3 * factor + 2; // room to the right that must stay untouched
        std::vector<std::uint32_t> target(static_cast<std::size_t>(stride) * (2 * factor + 1),
                                          kUntouched);
        BlowUp(kView, factor, target.data(), stride);
        for (int y = 0; y < 2 * factor + 1; ++y)
            for (int x = 0; x < stride; ++x) {
                const std::uint32_t got = target[static_cast<std::size_t>(y) * stride + x];
                const bool inside = x < 3 * factor && y < 2 * factor;
                const std::uint32_t expected =
                    inside ? kSource[static_cast<std::size_t>(y / factor) * 4 + x / factor]
                           : kUntouched;
                ASSERT_EQ(got, expected) << "factor " << factor << " at " << x << "," << y;
            }
    }
}

TEST(DesktopPicture, IconIsOpaqueWhereDrawnAndClearWhereTheDesktopShowsThrough) {
    gdi::IconImage image;
    image.colour.width = 2;
    image.colour.height = 2;
    image.colour.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    image.transparent = {0, 1, 0, 1};
    EXPECT_EQ(IconArgb(image),
              (std::vector<std::uint32_t>{0xFFFF0000, 0x00000000, 0xFF0000FF, 0x00000000}));
}

} // namespace
} // namespace zk::desktop
