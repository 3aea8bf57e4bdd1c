#include "gdi/glyph_ink.h"

#include <algorithm>
#include <cstdint>

namespace zk::gdi {

// `colour` laid over `under` with coverage/255 of its strength, each channel rounded to nearest:
// (under * (255 - coverage) + colour * coverage + 127) / 255, red and blue side by side in one
// word (neither sum reaches 65536, so they never meet), x / 255 taken as (x + 1 + x / 256) / 256,
// which is exact below 65535.
Pixel Blend(Pixel under, Pixel colour, unsigned coverage) {
    const unsigned rest = 255 - coverage;
    std::uint32_t redBlue = (under & 0xFF00FF) * rest + (colour & 0xFF00FF) * coverage + 0x7F007F;
    std::uint32_t green = ((under >> 8) & 0xFF) * rest + ((colour >> 8) & 0xFF) * coverage + 0x7F;
    redBlue = ((redBlue + 0x010001 + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    green = ((green + 1 + (green >> 8)) >> 8) & 0xFF;
    return redBlue | (green << 8);
}

const Ink& InkFor(Pixel colour, Pixel background) {
    static std::array<Ink, 4> inks{};
    static std::size_t next = 0;
    for (const Ink& ink : inks)
        if (ink.colour == colour && ink.background == background) return ink;
    Ink& ink = inks[next];
    next = (next + 1) % inks.size();
    ink.colour = colour;
    ink.background = background;
    for (unsigned coverage = 0; coverage < ink.over.size(); ++coverage)
        ink.over[coverage] = Blend(background, colour, coverage);
    return ink;
}

Pixel BackgroundAt(const Framebuffer& target, int x, int y, RECT clip) {
    x = std::clamp<int>(x, clip.left, clip.right - 1);
    y = std::clamp<int>(y, clip.top, clip.bottom - 1);
    return target.At(x, y);
}

void Blit(Framebuffer& target, const Glyph& glyph, int penX, int baselineY, RECT clip,
          const Ink& ink) {
    const int left = penX + glyph.left;
    const int top = baselineY - glyph.top;
    const int x0 = std::max<int>(left, clip.left),
              x1 = std::min<int>(left + glyph.width, clip.right);
    const int y0 = std::max<int>(top, clip.top), y1 = std::min<int>(top + glyph.rows, clip.bottom);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* coverage =
            glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width + (x0 - left);
        Pixel* out = target.pixels.data() + static_cast<std::size_t>(y) * target.width + x0;
        // Every pixel is written, none skipped: a coverage of 0 gives the pixel back unchanged,
        // and a glyph's uneven edges made the skip a branch mispredicted at every few pixels.
        for (int n = 0; n < x1 - x0; ++n)
            out[n] = ink.Over(out[n], coverage[n]);
    }
}

} // namespace zk::gdi
