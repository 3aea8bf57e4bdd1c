// Fonts and glyphs: fontconfig finds the font files, FreeType measures and rasterises.
//
// Index
//   1. Font files and sized faces (cached for the program's life)
//   2. Characters to glyphs, with a fallback face
//   3. Measuring and drawing
#include "gdi/text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace zk::gdi {

namespace {

// 1. Font files and sized faces ----------------------------------------------------------------

constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDefaultPoints = 8;
constexpr char kComicFamily[] = "Comic Neue";
constexpr char kDefaultFamily[] = "DejaVu Sans";

bool SameFaceName(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

std::string FamilyFor(std::u16string_view face) {
    return SameFaceName(face, u"Comic Sans MS") ? kComicFamily : kDefaultFamily;
}

struct Glyph {
    int left = 0; // from the pen to the bitmap's left edge, in pixels of the target
    int top = 0;  // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage; // width x rows, 0 to 255
};

struct SizedFace;

// Where a character's glyph comes from, and how far it moves the pen.
struct Placed {
    SizedFace* face = nullptr;
    FT_UInt glyph = 0;
    double advance = 0; // logical
};

// One font file opened at one size and scale, with the characters placed and the glyphs
// rasterised so far.
struct SizedFace {
    FT_Face face = nullptr;
    double pixelsPerEm = 0; // logical
    int unitsPerEm = 1;
    std::unordered_map<char32_t, Placed> placed; // as the primary face of a font
    std::unordered_map<FT_UInt, Glyph> glyphs;

    SizedFace() = default;
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;
    ~SizedFace() {
        if (face) FT_Done_Face(face);
    }

    double ToLogical(long units) const { return units * pixelsPerEm / unitsPerEm; }
};

struct FontFile {
    std::string path;
    int index = 0;
};

class FontSystem {
  public:
    FontSystem() { ready_ = FT_Init_FreeType(&library_) == 0; }
    ~FontSystem() {
        faces_.clear(); // every face before the library
        if (ready_) FT_Done_FreeType(library_);
        if (usedFontconfig_) FcFini(); // hands back what its configuration took
    }
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // The face for a family at a size and scale, or nullptr when no font file can be opened.
    SizedFace* Face(const std::string& family, bool bold, int points, int scale) {
        const auto key = std::make_tuple(family, bold, points, scale);
        auto it = faces_.find(key);
        if (it == faces_.end()) it = faces_.emplace(key, Open(family, bold, points, scale)).first;
        return it->second.get();
    }

  private:
    std::optional<FontFile> Find(const std::string& family, bool bold) {
        const auto key = std::make_pair(family, bold);
        if (auto it = files_.find(key); it != files_.end()) return it->second;
        std::optional<FontFile> file = Match(family, bold);
        files_.emplace(key, file);
        return file;
    }

    // The file fontconfig offers for the family: the family itself when installed, else its
    // nearest substitute.
    std::optional<FontFile> Match(const std::string& family, bool bold) {
        usedFontconfig_ = true;
        FcPattern* pattern = FcPatternCreate();
        if (!pattern) return std::nullopt;
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return std::nullopt;
        std::optional<FontFile> file;
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            file = FontFile{reinterpret_cast<const char*>(path), index};
        }
        FcPatternDestroy(match);
        return file;
    }

    std::unique_ptr<SizedFace> Open(const std::string& family, bool bold, int points, int scale) {
        if (!ready_) return nullptr;
        const std::optional<FontFile> file = Find(family, bold);
        if (!file) return nullptr;
        auto sized = std::make_unique<SizedFace>();
        if (FT_New_Face(library_, file->path.c_str(), file->index, &sized->face) != 0) {
            sized->face = nullptr;
            return nullptr;
        }
        const FT_UInt dpi = static_cast<FT_UInt>(kDotsPerInch * scale);
        if (!FT_IS_SCALABLE(sized->face) ||
            FT_Set_Char_Size(sized->face, 0, static_cast<FT_F26Dot6>(points) * 64, dpi, dpi) != 0)
            return nullptr;
        sized->unitsPerEm = std::max<int>(1, sized->face->units_per_EM);
        sized->pixelsPerEm = static_cast<double>(points) * kDotsPerInch / kPointsPerInch;
        return sized;
    }

    FT_Library library_ = nullptr;
    bool ready_ = false;
    bool usedFontconfig_ = false;
    std::map<std::pair<std::string, bool>, std::optional<FontFile>> files_;
    std::map<std::tuple<std::string, bool, int, int>, std::unique_ptr<SizedFace>> faces_;
};

FontSystem& Fonts() {
    static FontSystem fonts;
    return fonts;
}

int PointsOf(const Font& font) {
    return font.pointSize > 0 ? font.pointSize : kDefaultPoints;
}

// The font's own face and the fallback for characters it lacks, at a scale.
struct Faces {
    SizedFace* primary = nullptr;
    SizedFace* fallback = nullptr;
};

Faces FacesFor(const Font& font, int scale) {
    FontSystem& fonts = Fonts();
    Faces faces;
    faces.primary = fonts.Face(FamilyFor(font.face), font.bold, PointsOf(font), scale);
    faces.fallback = fonts.Face(kDefaultFamily, font.bold, PointsOf(font), scale);
    if (!faces.primary) faces.primary = faces.fallback;
    return faces;
}

// 2. Characters to glyphs -----------------------------------------------------------------------

// The code point that starts at text[i], and how many units it takes.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

Placed Place(const Faces& faces, char32_t ch) {
    if (!faces.primary) return {};
    auto& known = faces.primary->placed;
    if (auto it = known.find(ch); it != known.end()) return it->second;
    Placed placed{faces.primary, 0, 0};
    placed.glyph = FT_Get_Char_Index(faces.primary->face, ch);
    if (placed.glyph == 0 && faces.fallback && faces.fallback != faces.primary) {
        if (FT_UInt other = FT_Get_Char_Index(faces.fallback->face, ch))
            placed = {faces.fallback, other, 0};
    }
    FT_Fixed units = 0;
    if (FT_Get_Advance(placed.face->face, placed.glyph, FT_LOAD_NO_SCALE, &units) == 0)
        placed.advance = placed.face->ToLogical(units);
    return known.emplace(ch, placed).first->second;
}

// Lays the line out: for each UTF-16 unit, the glyph that starts there (none for the second
// half of a pair) and the exact left edge of each unit; the last edge is the width.
struct Layout {
    std::vector<Placed> glyphs; // one per unit
    std::vector<double> edges;  // units + 1
};

Layout LayOut(const Faces& faces, std::u16string_view text) {
    Layout layout;
    layout.glyphs.resize(text.size());
    layout.edges.assign(text.size() + 1, 0.0);
    double pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [ch, units] = CodePointAt(text, i);
        const Placed placed = Place(faces, ch);
        layout.glyphs[i] = placed;
        for (std::size_t k = 0; k < units; ++k)
            layout.edges[i + k] = pen;
        pen += placed.advance;
        i += units;
    }
    layout.edges[text.size()] = pen;
    return layout;
}

// Small text blended linearly looks thin and faint: partly covered pixels are given more ink,
// as a gamma of 1.5 would (full and empty ones stay as they are).
std::uint8_t Strengthened(std::uint8_t coverage) {
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(255.0 * std::pow(c / 255.0, 1 / 1.5)));
        return t;
    }();
    return table[coverage];
}

const Glyph* Rasterised(SizedFace& sized, FT_UInt index) {
    if (auto it = sized.glyphs.find(index); it != sized.glyphs.end()) return &it->second;
    Glyph glyph;
    FT_Face face = sized.face;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            std::transform(row, row + glyph.width,
                           glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width,
                           Strengthened);
        }
    }
    return &sized.glyphs.emplace(index, std::move(glyph)).first->second;
}

// 3. Measuring and drawing -----------------------------------------------------------------------

Pixel Blend(Pixel under, Pixel colour, unsigned coverage) {
    auto channel = [&](int shift) {
        const unsigned a = (under >> shift) & 0xFF;
        const unsigned b = (colour >> shift) & 0xFF;
        return ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void Blit(Framebuffer& target, const Glyph& glyph, int penX, int baselineY, RECT clip,
          Pixel colour) {
    const int left = penX + glyph.left;
    const int top = baselineY - glyph.top;
    const int x0 = std::max<int>(left, clip.left),
              x1 = std::min<int>(left + glyph.width, clip.right);
    const int y0 = std::max<int>(top, clip.top), y1 = std::min<int>(top + glyph.rows, clip.bottom);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned coverage =
                glyph.coverage[static_cast<std::size_t>(y - top) * glyph.width + (x - left)];
            if (coverage == 0) continue;
            Pixel& p = target.pixels[static_cast<std::size_t>(y) * target.width + x];
            p = coverage == 255 ? colour : Blend(p, colour, coverage);
        }
}

} // namespace

FontMetrics MetricsOf(const Font& font) {
    const Faces faces = FacesFor(font, 1);
    if (!faces.primary) return {kLineHeight - 3, 3, kLineHeight};
    const SizedFace& sized = *faces.primary;
    FontMetrics metrics;
    metrics.ascent = static_cast<int>(std::lround(sized.ToLogical(sized.face->ascender)));
    metrics.descent = static_cast<int>(std::lround(sized.ToLogical(-sized.face->descender)));
    metrics.height = metrics.ascent + metrics.descent;
    return metrics;
}

std::vector<int> CharacterEdges(const Font& font, std::u16string_view text) {
    std::vector<int> edges(text.size() + 1);
    const Faces faces = FacesFor(font, 1);
    if (!faces.primary) {
        for (std::size_t i = 0; i <= text.size(); ++i)
            edges[i] = static_cast<int>(i) * kCharWidth;
        return edges;
    }
    const Layout layout = LayOut(faces, text);
    std::transform(layout.edges.begin(), layout.edges.end(), edges.begin(),
                   [](double edge) { return static_cast<int>(std::lround(edge)); });
    return edges;
}

int TextWidth(const Font& font, std::u16string_view text) {
    return CharacterEdges(font, text).back();
}

void DrawGlyphs(Framebuffer& target, const Font& font, std::u16string_view text, int x,
                int baseline, RECT clip, Pixel colour) {
    const int s = target.scale;
    const Faces faces = FacesFor(font, s);
    if (!faces.primary) return;
    const RECT deviceClip{std::max(0, clip.left * s), std::max(0, clip.top * s),
                          std::min(target.width, clip.right * s),
                          std::min(target.height, clip.bottom * s)};
    if (deviceClip.left >= deviceClip.right || deviceClip.top >= deviceClip.bottom) return;
    const Layout layout = LayOut(faces, text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Placed& placed = layout.glyphs[i];
        if (!placed.face) continue; // the second half of a surrogate pair
        const int penX = static_cast<int>(std::lround((x + layout.edges[i]) * s));
        Blit(target, *Rasterised(*placed.face, placed.glyph), penX, baseline * s, deviceClip,
             colour);
    }
}

bool HasFontFor(const Font& font) {
    return FacesFor(font, 1).primary != nullptr;
}

} // namespace zk::gdi
