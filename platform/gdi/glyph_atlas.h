// The glyph atlas of the web build: the glyphs the program draws, rendered at build time by the
// native painter (tools/glyph_atlas) for every scale the page may choose.
//
// Bytes, little-endian: u8 scales, u8 fonts; per font (in kAtlasFonts order): u8 bold, u8 points,
// i16 ascent, i16 descent, i16 height, u16 characters; per character: u32 code point, f64 advance
// (logical pixels), and per scale 1..scales: i16 left, i16 top, u8 width, u8 rows, width x rows
// coverage bytes.
#pragma once

namespace zk::web {

// The fonts the program draws in: the templates' font, the system font and its bold (titles).
struct AtlasFont {
    const char16_t* face;
    int points;
    bool bold;
};
inline constexpr AtlasFont kAtlasFonts[] = {
    {u"Comic Sans MS", 8, false},
    {u"System", 8, false},
    {u"System", 8, true},
};
inline constexpr int kAtlasScales = 4;
// Stands for every character the atlas lacks: drawn as the font's own "missing" glyph.
inline constexpr char32_t kMissingCharacter = 0xFFFF;

} // namespace zk::web
