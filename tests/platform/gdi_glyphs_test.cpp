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
        testing::ExitedWithCode(0), "^missing " + std::to_string(5 * gdi::kCharWidth) + "$");
    std::filesystem::remove(config);
}

} // namespace
} // namespace zk::test
