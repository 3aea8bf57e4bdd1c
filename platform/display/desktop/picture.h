// Pixels for the desktop window: the handheld's screen blown up to the window's scale, and the
// program's icon as the window's icon.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/gdi.h"

namespace zk::desktop {

// A picture that someone else owns: rows of 0x00RRGGBB pixels, `stride` pixels apart.
struct PixelView {
    const gdi::Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The handheld's screen as a display shows it, composed now (the windows, the shell's parts), at
// the scale it is drawn at; valid until the screen is next composed.
PixelView ScreenPicture();

// Copies `source` into `target` (rows `targetStride` pixels apart, at least `factor` times as
// wide and high), each pixel a factor x factor block: crisp, with no smoothing.
void BlowUp(const PixelView& source, int factor, std::uint32_t* target, int targetStride);

// An icon image as 0xAARRGGBB pixels, top-down: opaque where the icon is drawn, fully
// transparent where the desktop shows through.
std::vector<std::uint32_t> IconArgb(const gdi::IconImage& image);

} // namespace zk::desktop
