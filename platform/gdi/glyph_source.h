// Where text's glyphs come from, for gdi's one layout and drawing of text (text.cpp): a font's
// measures, and for each character its advance and its glyph. Each build links one source:
// FreeType reading the font files at run time (freetype_glyphs.cpp, native builds), or the glyph
// atlas that the native painter drew at build time (atlas_glyphs.cpp, the page), so that both
// lay text out alike and the page's screen equals the desktop's pixel for pixel.
#pragma once

#include "gdi/text.h"

namespace zk::gdi::glyphs {

// A font at one scale, as the source serves it.
struct Face;

// The face for a font at a scale (scale 1 for measuring), or nullptr when the source has none:
// text is then measured in cells and not drawn. The face stays valid until the next call.
Face* FaceFor(const Font& font, int scale);
FontMetrics MetricsOf(const Face& face);
// How far a character moves the pen, in logical pixels: its advance in the font's design, brought
// to the font's size, the same at every scale. A character the font lacks has the advance of
// what stands in for it.
double AdvanceOf(Face& face, char32_t ch);
// The character's glyph at the face's scale, or nullptr when the source has nothing to draw.
const Glyph* GlyphOf(Face& face, char32_t ch);

} // namespace zk::gdi::glyphs
