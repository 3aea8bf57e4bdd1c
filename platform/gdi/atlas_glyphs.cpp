// The web build's glyph source (glyph_source.h): the glyphs of the atlas that the native painter
// drew at build time (glyph_atlas.h). A character the atlas lacks is drawn as the font's
// "missing" glyph; a font it lacks is drawn in the system font of the same weight.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "gdi/glyph_atlas.h"
#include "gdi/glyph_source.h"
#include "unicode/unicode.h"

extern "C" const unsigned char zk_glyph_atlas[];
extern "C" const std::size_t zk_glyph_atlas_size;

namespace zk::gdi {

namespace {

struct AtlasCharacter {
    double advance = 0;
    std::vector<Glyph> glyphs; // one per scale, from 1
};

struct AtlasFace {
    FontMetrics metrics;
    std::unordered_map<char32_t, AtlasCharacter> characters;
};

} // namespace

// A font of the atlas at one of its scales.
struct glyphs::Face {
    const AtlasFace* font = nullptr;
    int scale = 1;
};

namespace {

class AtlasReader {
  public:
    AtlasReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    unsigned U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    unsigned U16() { return U8() | (U8() << 8); }
    int I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }
    double F64() {
        const std::uint64_t bits = U32() | (static_cast<std::uint64_t>(U32()) << 32);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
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
    std::vector<AtlasFace> faces;     // in kAtlasFonts order
    std::vector<glyphs::Face> scaled; // each face at each scale, scale by scale
};

Atlas ReadAtlas() {
    AtlasReader in(zk_glyph_atlas, zk_glyph_atlas_size);
    Atlas atlas;
    atlas.scales = static_cast<int>(in.U8());
    atlas.faces.resize(in.U8());
    for (AtlasFace& face : atlas.faces) {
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
    for (const AtlasFace& face : atlas.faces)
        for (int scale = 1; scale <= atlas.scales; ++scale)
            atlas.scaled.push_back({&face, scale});
    return atlas;
}

Atlas& TheAtlas() {
    static Atlas atlas = ReadAtlas();
    return atlas;
}

bool IsComic(std::u16string_view face) {
    return unicode::EqualIgnoringAsciiCase(face, u"Comic Sans MS");
}

// The index of the atlas face for a font: the same family and weight; the system font of its
// weight else. -1 when there is none.
int FaceIndexFor(const Font& font) {
    const Atlas& atlas = TheAtlas();
    const int points = font.pointSize > 0 ? font.pointSize : 8;
    int fallback = -1;
    for (std::size_t i = 0; i < std::size(web::kAtlasFonts) && i < atlas.faces.size(); ++i) {
        const web::AtlasFont& known = web::kAtlasFonts[i];
        if (known.bold != font.bold) continue;
        const bool comic = IsComic(known.face);
        if (comic == IsComic(font.face) && known.points == points) return static_cast<int>(i);
        if (!comic && fallback < 0) fallback = static_cast<int>(i);
    }
    return fallback;
}

const AtlasCharacter& CharacterOf(const AtlasFace& face, char32_t ch) {
    static const AtlasCharacter kNothing;
    auto it = face.characters.find(ch);
    if (it == face.characters.end()) it = face.characters.find(web::kMissingCharacter);
    return it == face.characters.end() ? kNothing : it->second;
}

} // namespace

namespace glyphs {

Face* FaceFor(const Font& font, int scale) {
    Atlas& atlas = TheAtlas();
    const int index = FaceIndexFor(font);
    if (index < 0 || scale < 1 || scale > atlas.scales) return nullptr;
    return &atlas.scaled[static_cast<std::size_t>(index * atlas.scales + scale - 1)];
}

FontMetrics MetricsOf(const Face& face) {
    return face.font->metrics;
}

double AdvanceOf(Face& face, char32_t ch) {
    return CharacterOf(*face.font, ch).advance;
}

const Glyph* GlyphOf(Face& face, char32_t ch) {
    const AtlasCharacter& character = CharacterOf(*face.font, ch);
    if (character.glyphs.empty()) return nullptr;
    return &character.glyphs[static_cast<std::size_t>(face.scale - 1)];
}

} // namespace glyphs

} // namespace zk::gdi
