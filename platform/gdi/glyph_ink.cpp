#include "gdi/glyph_ink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

namespace {

// Two neighbouring pixels read as one word: comparing a pair with the background at once halves
// the test and the branch per pixel.
using PixelPair = std::uint64_t;

PixelPair PairAt(const Pixel* p) {
    PixelPair pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
}

// Pixels not over the ink's background, each blended over what is there: out of line, so that
// the loop around it keeps its few values in registers.
[[gnu::noinline]] void BlendEach(Pixel* out, const std::uint8_t* coverage, int n, const Ink& ink) {
    for (int i = 0; i < n; ++i)
        out[i] = ink.Over(out[i], coverage[i]);
}

} // namespace

// Text mostly lies over a plain background: where both pixels of a pair are the ink's background,
// they take the ink's table at their coverage; elsewhere each is blended over what is there. A
// coverage of 0 gives a pixel back unchanged, so every pixel of the glyph's box is written.
void Blit(Framebuffer& target, const Glyph& glyph, int penX, int baselineY, RECT clip,
          const Ink& ink, InkedBox& inked) {
    const int left = penX + glyph.left;
    const int top = baselineY - glyph.top;
    const int x0 = std::max<int>(left, clip.left),
              x1 = std::min<int>(left + glyph.width, clip.right);
    const int y0 = std::max<int>(top, clip.top), y1 = std::min<int>(top + glyph.rows, clip.bottom);
    const int width = x1 - x0, rows = y1 - y0;
    if (width <= 0 || rows <= 0) return;
    inked.Add(x0, y0, x1, y1);
    // Kept apart from `ink` and the target: a pixel written may not change them, which the
    // compiler cannot tell.
    const Pixel background = ink.background;
    const PixelPair backgroundPair = background * PixelPair{0x100000001};
    const Pixel* over = ink.over.data();
    const auto coverageStride = static_cast<std::size_t>(glyph.width);
    const auto stride = static_cast<std::size_t>(target.width);
    const std::uint8_t* coverageRow =
        glyph.coverage.data() + static_cast<std::size_t>(y0 - top) * coverageStride + (x0 - left);
    Pixel* row = target.pixels.data() + static_cast<std::size_t>(y0) * stride + x0;
    for (int y = 0; y < rows; ++y, coverageRow += coverageStride, row += stride) {
        Pixel* out = row;
        const std::uint8_t* coverage = coverageRow;
        for (Pixel* const pairsEnd = row + width / 2 * 2; out != pairsEnd;
             out += 2, coverage += 2) {
            if (PairAt(out) == backgroundPair) {
                out[0] = over[coverage[0]];
                out[1] = over[coverage[1]];
            } else {
                BlendEach(out, coverage, 2, ink);
            }
        }
        if (width % 2 == 0) continue;
        if (*out == background)
            *out = over[*coverage];
        else
            BlendEach(out, coverage, 1, ink);
    }
}

} // namespace zk::gdi
