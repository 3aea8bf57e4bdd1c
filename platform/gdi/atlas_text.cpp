// Text in the web build: the glyphs of the atlas that the native painter drew at build time
// (glyph_atlas.h), measured and laid out as the native painter does (gdi/text.h), so that the
// page's screen equals the desktop's pixel for pixel. A character the atlas lacks is drawn as the
// font's "missing" glyph; a font it lacks is drawn in the system font of the same weight.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "gdi/glyph_atlas.h"
#include "gdi/glyph_ink.h"
#include "gdi/text.h"

// The atlas bytes linked into the program; ReadAtlas parses them once, on first use through
// TheAtlas.
extern "C" const unsigned char zk_glyph_atlas[];
extern "C" const std::size_t zk_glyph_atlas_size;

namespace zk::gdi {

namespace {

// A character's advance in logical pixels, and its glyph for each scale: glyphs[s - 1] is the
// glyph drawn at scale s.
struct AtlasCharacter {
    double advance = 0;
    std::vector<Glyph> glyphs; // one per scale, from 1
};

struct AtlasFace {
    FontMetrics metrics;
    std::unordered_map<char32_t, AtlasCharacter> characters;
};

// Reads the atlas front to back. A read past the end gives 0 rather than touching memory beyond
// size_, so a short atlas parses to zero counts and empty glyphs.
class AtlasReader {
  public:
    AtlasReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    unsigned U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    unsigned U16() { return U8() | (U8() << 8); }
    // Sign-extends the 16-bit value: 0xFFFF reads as -1. Glyph offsets and metrics can be
    // negative.
    int I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }
    double F64() {
        // The double's bit pattern is copied in whole with memcpy, so the advance is stored
        // exactly as measured.
        const std::uint64_t bits = U32() | (static_cast<std::uint64_t>(U32()) << 32);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        // Clamped to what remains, so a glyph cut off by the end of the data gets less coverage
        // than width * rows.
        count = std::min(count, size_ - pos_);
        std::vector<std::uint8_t> bytes(data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return bytes;
    }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct Atlas {
    int scales = 0;
    std::vector<AtlasFace> faces; // in kAtlasFonts order
};

// Per face, the layout is two skipped bytes, the ascent, descent and height, a character count,
// then for each character its code point, advance and one glyph per scale. Faces are matched to
// kAtlasFonts by index, not by anything read here.
Atlas ReadAtlas() {
    AtlasReader in(zk_glyph_atlas, zk_glyph_atlas_size);
    Atlas atlas;
    atlas.scales = static_cast<int>(in.U8());
    atlas.faces.resize(in.U8());
    for (AtlasFace& face : atlas.faces) {
        // These two bytes must still be consumed to stay aligned with the fields after them.
        in.U8(); // bold and points: kAtlasFonts says them
        in.U8();
        face.metrics.ascent = in.I16();
        face.metrics.descent = in.I16();
        face.metrics.height = in.I16();
        for (unsigned n = in.U16(); n > 0; --n) {
            const char32_t ch = in.U32();
            AtlasCharacter& character = face.characters[ch];
            character.advance = in.F64();
            for (int scale = 1; scale <= atlas.scales; ++scale) {
                Glyph glyph;
                glyph.left = in.I16();
                glyph.top = in.I16();
                glyph.width = static_cast<int>(in.U8());
                glyph.rows = static_cast<int>(in.U8());
                glyph.coverage = in.Bytes(static_cast<std::size_t>(glyph.width) * glyph.rows);
                character.glyphs.push_back(std::move(glyph));
            }
        }
    }
    return atlas;
}

const Atlas& TheAtlas() {
    // A function-local static, so the atlas is parsed once, on the first call, whichever entry
    // point comes first.
    static const Atlas atlas = ReadAtlas();
    return atlas;
}

bool IsComic(std::u16string_view face) {
    constexpr std::u16string_view kComic = u"comic sans ms";
    // Only ASCII letters are folded, and only in the face being tested; kComic is already lower
    // case, so u"Comic Sans MS" matches.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    return face.size() == kComic.size() &&
           std::equal(face.begin(), face.end(), kComic.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == y; });
}

// The atlas face for a font: the same family and weight; the system font of its weight else.
const AtlasFace* FaceFor(const Font& font) {
    const Atlas& atlas = TheAtlas();
    // A size of zero or less is treated as 8 points, both for the exact match and for nothing
    // else.
    const int points = font.pointSize > 0 ? font.pointSize : 8;
    const AtlasFace* fallback = nullptr;
    // Bounded by both the table and the faces actually read, so a short atlas is never indexed
    // past its end.
    for (std::size_t i = 0; i < std::size(web::kAtlasFonts) && i < atlas.faces.size(); ++i) {
        const web::AtlasFont& known = web::kAtlasFonts[i];
        if (known.bold != font.bold) continue;
        const bool comic = IsComic(known.face);
        // An exact match needs the same weight, the same comic-or-not family and the same size.
        // Otherwise the first non-comic face of that weight is used, at whatever size it has. With
        // no face of that weight at all, the result is null.
        if (comic == IsComic(font.face) && known.points == points) return &atlas.faces[i];
        if (!comic && !fallback) fallback = &atlas.faces[i];
    }
    return fallback;
}

const AtlasCharacter& CharacterOf(const AtlasFace& face, char32_t ch) {
    // An empty character with advance 0 and no glyphs, so a character missing with no missing
    // glyph in the face takes no width and draws nothing.
    static const AtlasCharacter kNothing;
    auto it = face.characters.find(ch);
    if (it == face.characters.end()) it = face.characters.find(web::kMissingCharacter);
    return it == face.characters.end() ? kNothing : it->second;
}

std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    // A high surrogate followed by a low one is one code point: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600. A lone surrogate is returned as itself, one unit long.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

// Lays the line out as the native painter does: visit(i, units, character, pen) for the code
// point at UTF-16 unit i; gives the line's exact width.
template <typename Visit>
double LayOut(const AtlasFace& face, std::u16string_view text, Visit&& visit) {
    // The pen keeps fractional advances and is rounded only where it is used, so rounding errors
    // do not add up along the line.
    double pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [ch, units] = CodePointAt(text, i);
        const AtlasCharacter& character = CharacterOf(face, ch);
        visit(i, units, character, pen);
        pen += character.advance;
        i += units;
    }
    return pen;
}

} // namespace

FontMetrics MetricsOf(const Font& font) {
    const AtlasFace* face = FaceFor(font);
    // Without an atlas face, the metrics are a fixed cell: a descent of 3 and a height of
    // kLineHeight.
    return face ? face->metrics : FontMetrics{kLineHeight - 3, 3, kLineHeight};
}

std::vector<int> CharacterEdges(const Font& font, std::u16string_view text) {
    // There are text.size() + 1 edges: edge i is where UTF-16 unit i starts, and the last one is
    // the line's width.
    std::vector<int> edges(text.size() + 1);
    const AtlasFace* face = FaceFor(font);
    if (!face) {
        for (std::size_t i = 0; i <= text.size(); ++i)
            edges[i] = static_cast<int>(i) * kCharWidth;
        return edges;
    }
    const double width = LayOut(
        *face, text, [&](std::size_t i, std::size_t units, const AtlasCharacter&, double pen) {
            // Both units of a surrogate pair get the same edge, because they are one character.
            std::fill_n(edges.begin() + static_cast<std::ptrdiff_t>(i), units, Rounded(pen));
        });
    edges.back() = Rounded(width);
    return edges;
}

int TextWidth(const Font& font, std::u16string_view text) {
    const AtlasFace* face = FaceFor(font);
    if (!face) return static_cast<int>(text.size()) * kCharWidth;
    return Rounded(
        LayOut(*face, text, [](std::size_t, std::size_t, const AtlasCharacter&, double) {}));
}

RECT DrawGlyphs(Framebuffer& target, const Font& font, std::u16string_view text, int x,
                int baseline, RECT clip, Pixel colour) {
    const int s = target.scale;
    const AtlasFace* face = FaceFor(font);
    // The atlas holds one glyph per scale, so a scale outside 1..scales draws nothing and gives an
    // empty box.
    if (!face || s < 1 || s > TheAtlas().scales) return {};
    // The logical clip is scaled to device pixels and kept inside the framebuffer.
    const RECT deviceClip{std::max(0, clip.left * s), std::max(0, clip.top * s),
                          std::min(target.width, clip.right * s),
                          std::min(target.height, clip.bottom * s)};
    if (deviceClip.left >= deviceClip.right || deviceClip.top >= deviceClip.bottom) return {};
    // One ink is chosen for the whole line, from the background at the line's starting pen point.
    const Ink& ink = InkFor(colour, BackgroundAt(target, x * s, baseline * s, deviceClip));
    InkedBox inked;
    LayOut(*face, text, [&](std::size_t, std::size_t, const AtlasCharacter& character, double pen) {
        if (character.glyphs.empty()) return;
        // Each glyph's pen is rounded at device scale. For x = 10, pen = 3.5 and s = 2, penX is
        // 27.
        const int penX = Rounded((x + pen) * s);
        Blit(target, character.glyphs[static_cast<std::size_t>(s - 1)], penX, baseline * s,
             deviceClip, ink, inked);
    });
    return inked.Box();
}

bool HasFontFor(const Font& font) {
    return FaceFor(font) != nullptr;
}

GlyphImage GlyphImageOf(const Font& font, char32_t ch, int scale) {
    const AtlasFace* face = FaceFor(font);
    if (!face || scale < 1 || scale > TheAtlas().scales) return {};
    const AtlasCharacter& character = CharacterOf(*face, ch);
    if (character.glyphs.empty()) return {};
    // The glyph for a scale is at index scale - 1, the same indexing DrawGlyphs uses.
    return {character.advance, character.glyphs[static_cast<std::size_t>(scale - 1)]};
}

} // namespace zk::gdi
