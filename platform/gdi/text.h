// Text in real glyphs, laid out and drawn once (text.cpp) over the build's glyph source
// (glyph_source.h): font files opened and rasterised by FreeType, or in the page the glyph atlas
// that FreeType drew at build time.
//
// A font names a face and a size in points; the handheld shows 96 dots per inch. The templates'
// "Comic Sans MS" is drawn in Comic Neue, every other face in DejaVu Sans, and a character that
// face lacks in DejaVu Sans. Their files are taken from where the font packages install them;
// fontconfig is asked only for a file that is not there (whatever font it offers then serves),
// or for all of them when the environment names a fontconfig configuration (FONTCONFIG_FILE or
// FONTCONFIG_PATH).
//
// Layout is in logical pixels and does not depend on the scale: a character's advance is its
// advance in the font's design units brought to the font's size, never a hinted one, so a text
// measures the same at every scale. Glyphs are rasterised at the scale (8 points at 96 x scale
// dots per inch: crisp, not an enlarged bitmap), anti-aliased, and blended over what is there.
//
// With no font at all, text measures as fixed cells of kCharWidth x kLineHeight and draws
// nothing: the program still lays out and runs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gdi/gdi.h"

namespace zk::gdi {

// A font's vertical measures in logical pixels: height = ascent + descent.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
};
FontMetrics MetricsOf(const Font& font);

// Where the character boundaries of a line of text lie, in logical pixels from its start:
// entry i is the left edge of UTF-16 unit i, the last entry (index text.size()) is the line's
// width. The second half of a surrogate pair has the left edge of its pair.
std::vector<int> CharacterEdges(const Font& font, std::u16string_view text);
int TextWidth(const Font& font, std::u16string_view text);

// Draws one line of text with its left edge at logical x and its baseline at logical y, both in
// the target's logical coordinates, clipped to `clip` (logical, in the target). Gives the pixels
// of the target (not logical ones) that the glyphs' boxes cover inside the clip, where the line's
// ink may lie: empty when none.
RECT DrawGlyphs(Framebuffer& target, const Font& font, std::u16string_view text, int x,
                int baseline, RECT clip, Pixel colour);

// A rasterised glyph, in pixels of the target.
struct Glyph {
    int left = 0; // from the pen to the bitmap's left edge, in pixels of the target
    int top = 0;  // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width x rows, 0 to 255
};

// Whether a font was found for `font`'s face (false: text is measured in cells and not drawn).
bool HasFontFor(const Font& font);

// One character as this painter measures and draws it at a scale: its advance (logical) and its
// glyph. What a build without FreeType (the web build) carries along in its glyph atlas.
struct GlyphImage {
    double advance = 0;
    Glyph glyph;
};
GlyphImage GlyphImageOf(const Font& font, char32_t ch, int scale);

} // namespace zk::gdi
