/*
 * Bridges the composed framebuffer to SDL-ready buffers: ScreenPicture views the fresh frame
 * without copying, BlowUp scales it by whole-number replication into a window surface, and
 * IconArgb gives an icon the alpha form a window icon takes.
 */
#include "display/desktop/picture.h"

#include <algorithm>

#include "device/device.h"

namespace zk::desktop {

PixelView ScreenPicture() {
    const gdi::Framebuffer& frame = device::Compose().pixels;
    return {frame.pixels.data(), frame.width, frame.height, frame.width};
}

void BlowUp(const PixelView& source, int factor, std::uint32_t* target, int targetStride) {
    for (int y = 0; y < source.height; ++y) {
        const gdi::Pixel* from = source.pixels + static_cast<std::ptrdiff_t>(y) * source.stride;
        // Each source row fills `factor` target rows; with factor 3, source row 2 starts at target
        // row 6.
        std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y) * factor * targetStride;
        for (int x = 0; x < source.width; ++x)
            std::fill_n(row + static_cast<std::ptrdiff_t>(x) * factor, factor, from[x]);
        // The other rows of the block repeat the first.
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(row, static_cast<std::ptrdiff_t>(source.width) * factor,
                        row + static_cast<std::ptrdiff_t>(copy) * targetStride);
    }
}

std::vector<std::uint32_t> IconArgb(const gdi::IconImage& image) {
    const gdi::Bitmap& colour = image.colour;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(colour.width) * colour.height);
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x)
            pixels.push_back(image.IsTransparent(x, y) ? 0u : 0xFF000000u | colour.At(x, y));
    return pixels;
}

} // namespace zk::desktop
