// Text laid out and drawn once, over the build's glyph source (glyph_source.h): a line's pen
// moves by each character's advance, character edges and widths are the pen's positions rounded,
// and each glyph is laid at the rounded pen at the target's scale.
#include "gdi/text.h"

#include <algorithm>

#include "gdi/glyph_ink.h"
#include "gdi/glyph_source.h"
#include "unicode/unicode.h"

namespace zk::gdi {

namespace {

// Lays the line out: calls visit(i, units, ch, pen) for the code point ch at UTF-16 unit i,
// `units` long, whose left edge is at logical `pen`; gives the line's exact width.
template <typename Visit>
double LayOut(glyphs::Face& face, std::u16string_view text, Visit&& visit) {
    double pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [ch, units] = unicode::CodePointAt(text, i);
        visit(i, units, ch, pen);
        pen += glyphs::AdvanceOf(face, ch);
        i += units;
    }
    return pen;
}

} // namespace

FontMetrics MetricsOf(const Font& font) {
    const glyphs::Face* face = glyphs::FaceFor(font, 1);
    return face ? glyphs::MetricsOf(*face) : FontMetrics{kLineHeight - 3, 3, kLineHeight};
}

std::vector<int> CharacterEdges(const Font& font, std::u16string_view text) {
    std::vector<int> edges(text.size() + 1);
    glyphs::Face* face = glyphs::FaceFor(font, 1);
    if (!face) {
        for (std::size_t i = 0; i <= text.size(); ++i)
            edges[i] = static_cast<int>(i) * kCharWidth;
        return edges;
    }
    const double width =
        LayOut(*face, text, [&](std::size_t i, std::size_t units, char32_t, double pen) {
            std::fill_n(edges.begin() + static_cast<std::ptrdiff_t>(i), units, Rounded(pen));
        });
    edges.back() = Rounded(width);
    return edges;
}

int TextWidth(const Font& font, std::u16string_view text) {
    glyphs::Face* face = glyphs::FaceFor(font, 1);
    if (!face) return static_cast<int>(text.size()) * kCharWidth;
    return Rounded(LayOut(*face, text, [](std::size_t, std::size_t, char32_t, double) {}));
}

RECT DrawGlyphs(Framebuffer& target, const Font& font, std::u16string_view text, int x,
                int baseline, RECT clip, Pixel colour) {
    const int s = target.scale;
    glyphs::Face* face = glyphs::FaceFor(font, s);
    if (!face) return {};
    const RECT deviceClip{std::max(0, clip.left * s), std::max(0, clip.top * s),
                          std::min(target.width, clip.right * s),
                          std::min(target.height, clip.bottom * s)};
    if (deviceClip.left >= deviceClip.right || deviceClip.top >= deviceClip.bottom) return {};
    const Ink& ink = InkFor(colour, BackgroundAt(target, x * s, baseline * s, deviceClip));
    InkedBox inked;
    LayOut(*face, text, [&](std::size_t, std::size_t, char32_t ch, double pen) {
        const Glyph* glyph = glyphs::GlyphOf(*face, ch);
        if (!glyph) return;
        Blit(target, *glyph, Rounded((x + pen) * s), baseline * s, deviceClip, ink, inked);
    });
    return inked.Box();
}

bool HasFontFor(const Font& font) {
    return glyphs::FaceFor(font, 1) != nullptr;
}

GlyphImage GlyphImageOf(const Font& font, char32_t ch, int scale) {
    glyphs::Face* face = glyphs::FaceFor(font, scale);
    const Glyph* glyph = face ? glyphs::GlyphOf(*face, ch) : nullptr;
    if (!glyph) return {};
    return {glyphs::AdvanceOf(*face, ch), *glyph};
}

} // namespace zk::gdi
