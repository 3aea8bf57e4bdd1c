// Glyphs laid onto a framebuffer: a glyph's coverage blended over what is there in one colour.
// Shared by every source of glyphs (FreeType, or the glyph atlas a build carries with it).
#pragma once

#include <algorithm>
#include <array>
#include <limits>

#include "gdi/text.h"

namespace zk::gdi {

// x rounded to the nearest whole number, halves away from zero, as static_cast<int>(lround(x))
// (x less its whole part is exact), but inline: a line's layout rounds at every character.
// |x| < 2^63, as any position a line's layout reaches.
inline int Rounded(double x) {
    const auto whole = static_cast<long long>(x);
    const double rest = x - static_cast<double>(whole);
    return static_cast<int>(whole + (rest >= 0.5) - (rest <= -0.5));
}

// `colour` laid over `under` with coverage/255 of its strength, each channel rounded to nearest.
Pixel Blend(Pixel under, Pixel colour, unsigned coverage);

// One colour blended over one background at every coverage. Text is mostly drawn over a plain
// background, so the blends of the pairs drawn most recently are kept as tables. A table that was
// never filled is black over black, all zeros: right as it is.
struct Ink {
    Pixel colour = 0;
    Pixel background = 0;
    std::array<Pixel, 256> over{};

    Pixel Over(Pixel under, unsigned coverage) const {
        return under == background ? over[coverage] : Blend(under, colour, coverage);
    }
};
const Ink& InkFor(Pixel colour, Pixel background);

// The pixel where a line starts on its baseline (device pixels, kept inside the clip): most often
// the background the line is drawn over.
Pixel BackgroundAt(const Framebuffer& target, int x, int y, RECT clip);

// The device pixels a line's glyphs were laid in: the union of their boxes, grown glyph by glyph
// without a test for the first.
class InkedBox {
  public:
    void Add(LONG left, LONG top, LONG right, LONG bottom) {
        box_ = {std::min(box_.left, left), std::min(box_.top, top), std::max(box_.right, right),
                std::max(box_.bottom, bottom)};
    }
    // Empty when nothing was laid.
    RECT Box() const { return box_.left < box_.right ? box_ : RECT{}; }

  private:
    static constexpr LONG kFar = std::numeric_limits<LONG>::max();
    RECT box_{kFar, kFar, -kFar, -kFar};
};

// Lays the glyph with its pen at device x penX on the device baseline, inside the device clip,
// and adds the part of its box inside the clip (all it may have changed) to `inked`.
void Blit(Framebuffer& target, const Glyph& glyph, int penX, int baselineY, RECT clip,
          const Ink& ink, InkedBox& inked);

} // namespace zk::gdi
