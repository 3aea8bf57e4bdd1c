// The native builds' glyph source (glyph_source.h): the font files are found where their packages
// put them, or else through fontconfig (opened at run time, only then); FreeType measures and
// rasterises.
//
// Index
//   1. Font files and sized faces (cached for the program's life)
//   2. A font's faces
//   3. Characters to glyphs, with a fallback face
#include "gdi/glyph_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loader/library.h"
#include "unicode/unicode.h"

namespace zk::gdi {

namespace {

// 1. Font files and sized faces ----------------------------------------------------------------

constexpr int kDotsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kDefaultPoints = 8;

// The two families text is drawn in.
enum class Family { Default, Comic };

const char* NameOf(Family family) {
    return family == Family::Comic ? "Comic Neue" : "DejaVu Sans";
}

// How wide a family is set, as a share of its natural width. The calculators' templates were laid
// out for the face Comic Neue stands in for, which sets narrower: their tightest label, "Cost /
// Month", has 39 dialog units (58 pixels at 8 points) and Comic Neue at its natural width needs
// 61, so the label broke after "Cost /" and lost its second line below its edge. The dialog
// units are kept (they place every control), and the stand-in is set narrower instead.
double WidthOf(Family family) {
    return family == Family::Comic ? 0.93 : 1.0;
}

// Where the font packages put each face, in the order to try. These files are opened directly, so
// that fontconfig (whose start reads every configuration file and font cache of the machine) is
// started only when one is missing.
struct KnownFile {
    Family family;
    bool bold;
    const char* path;
};
constexpr KnownFile kKnownFiles[] = {
    {Family::Default, false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {Family::Default, true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {Family::Comic, false, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"},
    {Family::Comic, true, "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
};

// A fontconfig configuration named in the environment is the user's choice of fonts: it is
// followed, and the known files are left alone.
bool FontconfigConfigurationChosen() {
    return std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr;
}

Family FamilyFor(std::u16string_view face) {
    return unicode::EqualIgnoringAsciiCase(face, u"Comic Sans MS") ? Family::Comic
                                                                   : Family::Default;
}

// fontconfig is opened only when a font file must be looked up: its start reads every
// configuration file and font cache of the machine, and most runs find their files at once.
#define ZK_FONTCONFIG_FUNCTIONS(X)                                                                 \
    X(Fc, PatternCreate)                                                                           \
    X(Fc, PatternDestroy)                                                                          \
    X(Fc, PatternAddString)                                                                        \
    X(Fc, PatternAddInteger)                                                                       \
    X(Fc, PatternAddBool)                                                                          \
    X(Fc, PatternGetString)                                                                        \
    X(Fc, PatternGetInteger)                                                                       \
    X(Fc, ConfigSubstitute)                                                                        \
    X(Fc, DefaultSubstitute)                                                                       \
    X(Fc, FontMatch)                                                                               \
    X(Fc, Fini)

struct FontconfigFunctions {
    ZK_LIBRARY_TABLE(ZK_FONTCONFIG_FUNCTIONS)
};

// fontconfig's table once it is loaded, else nullptr; says once, on standard error, why it
// cannot be loaded (text is then measured in cells and not drawn, see text.h).
const FontconfigFunctions* Fontconfig() {
    static loader::Library<FontconfigFunctions> library("libfontconfig.so.1", "fontconfig");
    static bool told = false;
    const std::string& failure = library.Load();
    if (failure.empty()) return &*library;
    if (!std::exchange(told, true))
        std::fprintf(stderr, "zelkor: fonts cannot be looked up: %s\n", failure.c_str());
    return nullptr;
}

struct SizedFace;

// Where a character's glyph comes from, how far it moves the pen, and the glyph once rasterised.
struct Placed {
    SizedFace* face = nullptr; // nullptr: not placed yet
    FT_UInt glyph = 0;
    double advance = 0; // logical
    const Glyph* raster = nullptr;
};

// The characters a face has placed as the primary face of a font: Latin-1 in a flat table, any
// other in a map that is emptied when it grows large (text is mostly Latin-1; the rest is rare).
class PlacedCharacters {
  public:
    static constexpr std::size_t kMaxOthers = 1024;

    // The entry for ch, empty (face == nullptr) when ch was not placed yet.
    Placed& Slot(char32_t ch) { return ch < latin_.size() ? latin_[ch] : Other(ch); }

  private:
    [[gnu::noinline]] Placed& Other(char32_t ch) {
        if (auto it = others_.find(ch); it != others_.end()) return it->second;
        if (others_.size() >= kMaxOthers) others_.clear();
        return others_[ch];
    }

    std::array<Placed, 256> latin_{};
    std::unordered_map<char32_t, Placed> others_;
};

// One font file opened at one size and scale, with its measures, the characters placed and the
// glyphs rasterised so far.
struct SizedFace {
    FT_Face face = nullptr;
    double pixelsPerEm = 0; // logical
    double width = 1.0;     // horizontal share of the natural width (WidthOf)
    int unitsPerEm = 1;
    FontMetrics metrics;
    PlacedCharacters placed;
    std::unordered_map<FT_UInt, Glyph> glyphs; // at most the font's glyphs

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
        if (usedFontconfig_) Fontconfig()->Fini(); // hands back what its configuration took
    }
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // The face for a family at a size and scale, or nullptr when no font file can be opened.
    SizedFace* Face(Family family, bool bold, int points, int scale) {
        const FaceKey key{family, bold, points, scale};
        auto it = std::find_if(faces_.begin(), faces_.end(),
                               [&](const auto& entry) { return entry.first == key; });
        if (it == faces_.end())
            it = faces_.emplace(faces_.end(), key, Open(family, bold, points, scale));
        return it->second.get();
    }

  private:
    struct FaceKey {
        Family family;
        bool bold;
        int points;
        int scale;
        bool operator==(const FaceKey&) const = default;
    };

    std::optional<FontFile> Find(Family family, bool bold) {
        const auto key = std::make_pair(family, bold);
        auto it = std::find_if(files_.begin(), files_.end(),
                               [&](const auto& entry) { return entry.first == key; });
        if (it == files_.end()) {
            std::optional<FontFile> file =
                FontconfigConfigurationChosen() ? std::nullopt : InstalledFile(family, bold);
            if (!file) file = Match(NameOf(family), bold);
            if (!file && family == Family::Default) SayNoFont();
            it = files_.emplace(files_.end(), key, std::move(file));
        }
        return it->second;
    }

    // Says once, on standard error, that the face every text falls back on cannot be found, so
    // that a screen or screenshot without text is never taken for a good one. When fontconfig
    // could not be loaded, that has been said instead.
    void SayNoFont() {
        if (!usedFontconfig_ || std::exchange(saidNoFont_, true)) return;
        std::fprintf(stderr,
                     "zelkor: no font can be found (neither %s nor any font fontconfig "
                     "offers in its place): text is not drawn\n",
                     NameOf(Family::Default));
    }

    // The first known file of the face that is there.
    static std::optional<FontFile> InstalledFile(Family family, bool bold) {
        for (const KnownFile& known : kKnownFiles)
            if (known.family == family && known.bold == bold && access(known.path, R_OK) == 0)
                return FontFile{known.path, 0};
        return std::nullopt;
    }

    // The file fontconfig offers for the family: the family itself when installed, else its
    // nearest substitute.
    std::optional<FontFile> Match(const std::string& family, bool bold) {
        const FontconfigFunctions* fc = Fontconfig();
        if (!fc) return std::nullopt;
        usedFontconfig_ = true;
        FcPattern* pattern = fc->PatternCreate();
        if (!pattern) return std::nullopt;
        fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        fc->PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        fc->PatternAddBool(pattern, FC_SCALABLE, FcTrue);
        fc->ConfigSubstitute(nullptr, pattern, FcMatchPattern);
        fc->DefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = fc->FontMatch(nullptr, pattern, &result);
        fc->PatternDestroy(pattern);
        if (!match) return std::nullopt;
        std::optional<FontFile> file;
        FcChar8* path = nullptr;
        int index = 0;
        if (fc->PatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            fc->PatternGetInteger(match, FC_INDEX, 0, &index);
            file = FontFile{reinterpret_cast<const char*>(path), index};
        }
        fc->PatternDestroy(match);
        return file;
    }

    std::unique_ptr<SizedFace> Open(Family family, bool bold, int points, int scale) {
        if (!ready_) return nullptr;
        const std::optional<FontFile> file = Find(family, bold);
        if (!file) return nullptr;
        auto sized = std::make_unique<SizedFace>();
        if (FT_New_Face(library_, file->path.c_str(), file->index, &sized->face) != 0) {
            sized->face = nullptr;
            return nullptr;
        }
        const FT_UInt dpi = static_cast<FT_UInt>(kDotsPerInch * scale);
        sized->width = WidthOf(family);
        const auto height = static_cast<FT_F26Dot6>(points) * 64;
        const auto width =
            static_cast<FT_F26Dot6>(std::lround(static_cast<double>(height) * sized->width));
        if (!FT_IS_SCALABLE(sized->face) ||
            FT_Set_Char_Size(sized->face, width, height, dpi, dpi) != 0)
            return nullptr;
        sized->unitsPerEm = std::max<int>(1, sized->face->units_per_EM);
        sized->pixelsPerEm = static_cast<double>(points) * kDotsPerInch / kPointsPerInch;
        FontMetrics& metrics = sized->metrics;
        metrics.ascent = static_cast<int>(std::lround(sized->ToLogical(sized->face->ascender)));
        metrics.descent = static_cast<int>(std::lround(sized->ToLogical(-sized->face->descender)));
        metrics.height = metrics.ascent + metrics.descent;
        return sized;
    }

    FT_Library library_ = nullptr;
    bool ready_ = false;
    bool usedFontconfig_ = false;
    bool saidNoFont_ = false;
    // Both few (two families, two weights, the sizes and scales in use): searched in order.
    std::vector<std::pair<std::pair<Family, bool>, std::optional<FontFile>>> files_;
    std::vector<std::pair<FaceKey, std::unique_ptr<SizedFace>>> faces_;
};

FontSystem& Fonts() {
    static FontSystem fonts;
    return fonts;
}

int PointsOf(const Font& font) {
    return font.pointSize > 0 ? font.pointSize : kDefaultPoints;
}

} // namespace

// 2. A font's faces ----------------------------------------------------------------------------

// The font's own face and the fallback for characters it lacks, at a scale.
struct glyphs::Face {
    SizedFace* primary = nullptr;
    bool bold = false;
    int points = 0;
    int scale = 1;

    // Opened the first time a character is missing from the primary face: most text never needs
    // it, and opening a font file was a tenth of a script run's work.
    SizedFace* Fallback() const { return Fonts().Face(Family::Default, bold, points, scale); }
};

namespace {

glyphs::Face FindFaces(const Font& font, int scale) {
    glyphs::Face faces{nullptr, font.bold, PointsOf(font), scale};
    faces.primary = Fonts().Face(FamilyFor(font.face), faces.bold, faces.points, scale);
    if (!faces.primary) faces.primary = faces.Fallback();
    return faces;
}

// A program draws in a few fonts, over and over: the faces of the last ones are remembered (a
// font's faces never change once found), the one found last looked at first. An entry never
// filled has scale 0, which no one asks for. The faces stay where they are until the next call.
glyphs::Face& FacesFor(const Font& font, int scale) {
    struct Remembered {
        Font font;
        int scale = 0;
        glyphs::Face faces;

        // The face name compared last, as bytes: it is the longest to compare and the least
        // likely to tell two fonts of a program apart.
        bool IsFor(const Font& f, int s) const {
            return scale == s && font.pointSize == f.pointSize && font.bold == f.bold &&
                   font.face.size() == f.face.size() &&
                   std::memcmp(font.face.data(), f.face.data(),
                               font.face.size() * sizeof(char16_t)) == 0;
        }
    };
    static std::array<Remembered, 4> recent;
    static std::size_t last = 0; // the entry found last
    static std::size_t next = 0; // the entry to fill next
    if (recent[last].IsFor(font, scale)) return recent[last].faces;
    for (std::size_t i = 0; i < recent.size(); ++i)
        if (recent[i].IsFor(font, scale)) return recent[last = i].faces;
    last = next;
    next = (next + 1) % recent.size();
    recent[last] = {font, scale, FindFaces(font, scale)};
    return recent[last].faces;
}

// 3. Characters to glyphs -----------------------------------------------------------------------

// Finds where `placed`, the empty entry for ch, comes from: the primary face, else the
// fallback, else the primary's "missing" glyph.
[[gnu::noinline]] void PlaceFirstTime(const glyphs::Face& faces, char32_t ch, Placed& placed) {
    placed = {faces.primary, FT_Get_Char_Index(faces.primary->face, ch), 0, nullptr};
    if (placed.glyph == 0) {
        SizedFace* fallback = faces.Fallback();
        if (fallback && fallback != faces.primary) {
            if (FT_UInt other = FT_Get_Char_Index(fallback->face, ch))
                placed = {fallback, other, 0, nullptr};
        }
    }
    FT_Fixed units = 0;
    if (FT_Get_Advance(placed.face->face, placed.glyph, FT_LOAD_NO_SCALE, &units) == 0)
        placed.advance = placed.face->ToLogical(units) * placed.face->width;
}

// The character's glyph (see PlaceFirstTime). faces.primary must be set. Asked at every
// character laid out; after the first time, it is the entry as it is.
Placed& Place(const glyphs::Face& faces, char32_t ch) {
    Placed& placed = faces.primary->placed.Slot(ch);
    if (!placed.face) PlaceFirstTime(faces, ch, placed);
    return placed;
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

const Glyph* Rasterise(SizedFace& sized, FT_UInt index) {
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

// The placed character's glyph, rasterised once.
const Glyph& Rasterised(Placed& placed) {
    if (!placed.raster) placed.raster = Rasterise(*placed.face, placed.glyph);
    return *placed.raster;
}

} // namespace

namespace glyphs {

Face* FaceFor(const Font& font, int scale) {
    glyphs::Face& faces = FacesFor(font, scale);
    return faces.primary ? &faces : nullptr;
}

FontMetrics MetricsOf(const Face& face) {
    return face.primary->metrics;
}

double AdvanceOf(Face& face, char32_t ch) {
    return Place(face, ch).advance;
}

const Glyph* GlyphOf(Face& face, char32_t ch) {
    return &Rasterised(Place(face, ch));
}

} // namespace glyphs

} // namespace zk::gdi
