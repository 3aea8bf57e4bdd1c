// Glyphs on the framebuffer and the fonts behind them: every pixel of a line of text is its
// colour blended over what lay under it, whatever the colours and in whatever order they are
// drawn; the program's fonts are opened without starting fontconfig, and a fontconfig
// configuration named in the environment is followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/glyph_ink.h"
#include "gdi/text.h"

namespace zk::test {
namespace {

using gdi::Framebuffer;
using gdi::Pixel;

constexpr int kWidth = 100;
constexpr int kHeight = 20;
constexpr int kSplit = 40; // logical x where the second background starts
constexpr std::u16string_view kLine = u"Wide 12.5 e3 %";

// The line drawn in `colour` over a background that is `left` up to kSplit and `right` after it.
Framebuffer Drawn(Pixel colour, Pixel left, Pixel right, int scale) {
    Framebuffer target(kWidth, kHeight, left, scale);
    for (int y = 0; y < target.height; ++y)
        for (int x = kSplit * scale; x < target.width; ++x)
            target.pixels[static_cast<std::size_t>(y) * target.width + x] = right;
    HDC dc = gdi::CreateFramebufferDC(target, {0, 0, kWidth, kHeight});
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, gdi::ToColorRef(colour));
    RECT r{2, 0, kWidth, kHeight};
    DrawTextW(dc, kLine.data(), static_cast<int>(kLine.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    gdi::ReleaseWindowDC(dc);
    return target;
}

// Black over white leaves 255 - coverage in each channel: the line's coverage, pixel by pixel.
std::vector<unsigned> CoverageOf(int scale) {
    const Framebuffer inked = Drawn(0x000000, 0xFFFFFF, 0xFFFFFF, scale);
    std::vector<unsigned> coverage;
    for (Pixel p : inked.pixels)
        coverage.push_back(255 - (p & 0xFF));
    return coverage;
}

// colour over under at coverage c, each channel rounded to nearest.
Pixel Blended(Pixel under, Pixel colour, unsigned c) {
    Pixel result = 0;
    for (int shift : {0, 8, 16}) {
        const unsigned a = (under >> shift) & 0xFF;
        const unsigned b = (colour >> shift) & 0xFF;
        result |= static_cast<Pixel>(std::lround((a * (255.0 - c) + b * c) / 255.0)) << shift;
    }
    return result;
}

TEST(Glyphs, EveryPixelIsTheTextColourBlendedOverWhatLayUnderIt) {
    struct Case {
        Pixel colour, left, right;
    };
    // More pairs of colour and background than any remembered set, some drawn again later.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0xFFFFFF}, {0x000000, 0xFFFFFF, 0xD6D3CE},
        {0xFFFFFF, 0x0A246A, 0x3A6EA5}, {0x808080, 0xFFFFFF, 0x000000},
        {0x123456, 0xFEDCBA, 0x00FF00}, {0xFF0000, 0x0000FF, 0xFFFFFF},
        {0x000000, 0xD6D3CE, 0xFFFFFF}, {0x000000, 0xFFFFFF, 0xD6D3CE},
        {0xFFFFFF, 0x0A246A, 0x3A6EA5},
    };
    for (int scale : {1, 2}) {
        const std::vector<unsigned> coverage = CoverageOf(scale);
        ASSERT_TRUE(std::any_of(coverage.begin(), coverage.end(), [](unsigned c) {
            return c > 0 && c < 255;
        })) << "no partly covered pixel: the line was not drawn anti-aliased";
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", colour " << std::hex
                                            << c.colour << " over " << c.left << " | " << c.right);
            const Framebuffer drawn = Drawn(c.colour, c.left, c.right, scale);
            int wrong = 0;
            for (int y = 0; y < drawn.height; ++y)
                for (int x = 0; x < drawn.width; ++x) {
                    const Pixel under = x < kSplit * scale ? c.left : c.right;
                    const unsigned k = coverage[static_cast<std::size_t>(y) * drawn.width + x];
                    if (drawn.At(x, y) != Blended(under, c.colour, k) && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << ", " << y << " at coverage " << k;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// --- Laying one glyph ------------------------------------------------------------------------
// A pair of pixels that both show the ink's background takes the ink's table; any other pixel is
// blended over what lies under it. Wherever the clip cuts the glyph, whatever its width and
// wherever the background is broken, each pixel must be the plain blend, and the box reported
// as inked must be the glyph's box inside the clip (a field clears just that before its next
// text).

struct BlitCase {
    const char* what;
    int width;                // of the glyph, 5 rows tall
    RECT clip;                // in the target's pixels
    std::vector<POINT> other; // pixels under the glyph that are not the ink's background
};

TEST(GlyphBlit, EveryPixelIsThePlainBlendOfTheInkOverWhatLayUnderIt) {
    constexpr Pixel kColour = 0x102030, kBackground = 0xECECEC, kOther = 0x3A6EA5;
    constexpr int kPenX = 2, kBaseline = 6, kTop = 5, kRows = 5;
    constexpr RECT kWhole{0, 0, 16, 8};
    const std::vector<POINT> everywhere = [] {
        std::vector<POINT> all;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                all.push_back({x, y});
        return all;
    }();
    const BlitCase cases[] = {
        {"an even width", 6, kWhole, {}},
        {"an odd width: the last pixel alone", 5, kWhole, {}},
        {"one column", 1, kWhole, {}},
        {"the clip cuts the first column: pairs start a pixel later", 6, {3, 0, 16, 8}, {}},
        {"the clip cuts the last columns", 6, {0, 0, 7, 8}, {}},
        {"the clip cuts the first and last rows", 6, {0, 2, 16, 5}, {}},
        {"the clip misses the glyph", 6, {9, 0, 16, 8}, {}},
        {"another colour under the first of a pair", 6, kWhole, {{2, 2}}},
        {"another colour under the second of a pair", 6, kWhole, {{3, 3}}},
        {"another colour under the last, lone pixel", 5, kWhole, {{6, 1}, {6, 5}}},
        {"another colour beside the glyph only", 6, kWhole, {{1, 2}, {8, 2}}},
        {"nothing under the glyph is the ink's background", 6, kWhole, everywhere},
    };
    constexpr unsigned kLevels[] = {0, 255, 1, 128, 254, 77, 0, 200};
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.what);
        gdi::Glyph glyph{0, kTop, c.width, kRows, {}};
        for (int i = 0; i < c.width * kRows; ++i)
            glyph.coverage.push_back(static_cast<std::uint8_t>(kLevels[(i * 5 + i / 3) % 8]));
        Framebuffer target(16, 8, kBackground);
        for (const POINT& p : c.other)
            target.pixels[static_cast<std::size_t>(p.y) * target.width + p.x] = kOther;
        const Framebuffer under = target;

        gdi::InkedBox inked;
        gdi::Blit(target, glyph, kPenX, kBaseline, c.clip, gdi::InkFor(kColour, kBackground),
                  inked);

        const RECT box = gdi::Intersect(
            {kPenX, kBaseline - kTop, kPenX + c.width, kBaseline - kTop + kRows}, c.clip);
        EXPECT_TRUE(gdi::SameRect(inked.Box(), gdi::IsEmpty(box) ? RECT{} : box));

        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const int gx = x - kPenX, gy = y - (kBaseline - kTop);
                const bool covered = gx >= 0 && gx < c.width && gy >= 0 && gy < kRows &&
                                     x >= c.clip.left && x < c.clip.right && y >= c.clip.top &&
                                     y < c.clip.bottom;
                const unsigned k =
                    covered ? glyph.coverage[static_cast<std::size_t>(gy * c.width + gx)] : 0;
                EXPECT_EQ(target.At(x, y), Blended(under.At(x, y), kColour, k))
                    << "pixel " << x << ", " << y;
            }
    }
}

// --- Finding the fonts ------------------------------------------------------------------------
// Fonts are looked up once per process, so each of these runs in a process of its own (a death
// test of the "threadsafe" style starts this program again). The child prints what it found and
// leaves at once, so that nothing it did not start is torn down.

// Whether fontconfig has started: it maps its font caches when it does.
bool FontconfigStarted() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/fontconfig/") != std::string::npos) return true;
    return false;
}

[[noreturn]] void Report(const std::string& found) {
    std::fputs(found.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(0);
}

class FontLookup : public testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    static const std::vector<gdi::Font>& ProgramFonts() {
        static const std::vector<gdi::Font> fonts = {
            {u"System", 8, false},
            {u"System", 8, true},
            {u"Comic Sans MS", 8, false},
            {u"Comic Sans MS", 9, true},
        };
        return fonts;
    }
};

TEST_F(FontLookup, TheProgramsFontsAreOpenedWithoutStartingFontconfig) {
    EXPECT_EXIT(
        {
            unsetenv("FONTCONFIG_FILE");
            unsetenv("FONTCONFIG_PATH");
            std::string found;
            for (const gdi::Font& font : ProgramFonts()) {
                found += gdi::HasFontFor(font) ? "found " : "missing ";
                Framebuffer target(60, 20, 0xFFFFFF);
                gdi::DrawGlyphs(target, font, u"12.5 \u00b5F", 2, 14, {0, 0, 60, 20}, 0);
            }
            found += FontconfigStarted() ? "with fontconfig" : "without fontconfig";
            Report(found);
        },
        testing::ExitedWithCode(0), "^found found found found without fontconfig$")
        << "install fonts-dejavu-core and fonts-comic-neue";
}

TEST_F(FontLookup, AFontconfigConfigurationNamedInTheEnvironmentIsFollowed) {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() /
        ("zelkor-no-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".conf");
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            const gdi::Font font = ProgramFonts().front();
            Report(std::string(gdi::HasFontFor(font) ? "found" : "missing") + " " +
                   std::to_string(gdi::TextWidth(font, u"12345")));
        },
        testing::ExitedWithCode(0),
        "^zelkor: no font can be found \\(neither DejaVu Sans nor any font fontconfig offers in "
        "its place\\): text is not drawn\nmissing " +
            std::to_string(5 * gdi::kCharWidth) + "$");
    std::filesystem::remove(config);
}

} // namespace
} // namespace zk::test
