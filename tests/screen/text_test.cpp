// Text in real glyphs and the shapes of the handheld's look, drawn into small framebuffers: where
// DrawTextW puts lines (alignment, breaks, clipping, prefixes), that measuring is the same at every
// scale while drawing follows the scale, and how bitmaps and gradients scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/text.h"

namespace zk::test {
namespace {

using gdi::Framebuffer;
using gdi::Pixel;

constexpr Pixel kPaper = 0xFFFFFF;

// The box of inked (non-paper) pixels, in the framebuffer's own pixels; empty when none.
RECT Inked(const Framebuffer& target) {
    RECT r{target.width, target.height, 0, 0};
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            if (target.At(x, y) != kPaper) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.left < r.right ? r : RECT{};
}

// Draws with DrawTextW into a fresh framebuffer of logical size 120 x 60 at `scale`.
struct Drawn {
    Framebuffer target;
    int height = 0;
};
Drawn Draw(std::u16string_view text, RECT r, UINT format, int scale = 1) {
    Drawn drawn{Framebuffer(120, 60, kPaper, scale)};
    HDC dc = gdi::CreateFramebufferDC(drawn.target, {0, 0, 120, 60});
    SetBkMode(dc, TRANSPARENT);
    drawn.height = DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, format);
    gdi::ReleaseWindowDC(dc);
    return drawn;
}

int LineHeight() {
    return gdi::MetricsOf(gdi::Font{u"System", 8}).height;
}

TEST(Text, TheSystemFontIsFoundAndLinesAreAsTallAsItsCell) {
    ASSERT_TRUE(gdi::HasFontFor(gdi::Font{u"System", 8})) << "install fonts-dejavu-core";
    ASSERT_TRUE(gdi::HasFontFor(gdi::Font{u"Comic Sans MS", 8})) << "install fonts-comic-neue";
    EXPECT_EQ(LineHeight(), gdi::kLineHeight);
    EXPECT_NE(gdi::TextWidth({u"Comic Sans MS", 8}, u"Horse Power"),
              gdi::TextWidth({u"System", 8}, u"Horse Power"))
        << "both faces fell back to one font";
}

TEST(Text, AlignmentPlacesTheLineAgainstTheRectanglesSideOrInItsMiddle) {
    const RECT r{10, 5, 110, 40};
    const RECT left = Inked(Draw(u"Wide", r, DT_LEFT | DT_SINGLELINE).target);
    const RECT right = Inked(Draw(u"Wide", r, DT_RIGHT | DT_SINGLELINE).target);
    const RECT centre = Inked(Draw(u"Wide", r, DT_CENTER | DT_SINGLELINE).target);
    EXPECT_NEAR(left.left, r.left, 2);
    EXPECT_NEAR(right.right, r.right, 2);
    EXPECT_NEAR((centre.left - r.left) - (r.right - centre.right), 0, 3);
    // Vertically: from the top, or centred on the rectangle.
    const RECT top = Inked(Draw(u"Wide", r, DT_LEFT | DT_SINGLELINE).target);
    const RECT middle = Inked(Draw(u"Wide", r, DT_LEFT | DT_SINGLELINE | DT_VCENTER).target);
    EXPECT_LT(top.top, r.top + 4);
    EXPECT_NEAR((middle.top + middle.bottom) / 2, (r.top + r.bottom) / 2, 3);
}

TEST(Text, LinesBreakAtLineBreaksAndBetweenWordsWhereTheyMust) {
    const int h = LineHeight();
    const RECT wide{0, 0, 120, 60};
    const RECT narrow{0, 0, 40, 60};
    struct Case {
        const char16_t* text;
        RECT r;
        UINT format;
        int lines;
    };
    const Case cases[] = {
        {u"V = Voltage\nI = Current", wide, DT_LEFT, 2},
        {u"one\r\ntwo", wide, DT_LEFT, 2},
        {u"one\ntwo", wide, DT_LEFT | DT_SINGLELINE, 1},
        {u"aaaa bbbb cccc", wide, DT_LEFT | DT_WORDBREAK, 1},
        {u"aaaa bbbb cccc", narrow, DT_LEFT | DT_WORDBREAK, 3},
        {u"aaaa bbbb cccc", narrow, DT_LEFT, 1},             // no breaking without DT_WORDBREAK
        {u"Ressiatance", narrow, DT_LEFT | DT_WORDBREAK, 1}, // a word wider than the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(Draw(c.text, c.r, c.format).height, c.lines * h);
    }
}

TEST(Text, NothingIsDrawnOutsideTheRectangle) {
    const RECT r{20, 10, 50, 20};
    const RECT inked = Inked(Draw(u"A text far wider than its box", r, DT_LEFT).target);
    ASSERT_NE(inked.right, 0);
    EXPECT_GE(inked.left, r.left);
    EXPECT_GE(inked.top, r.top);
    EXPECT_LE(inked.right, r.right);
    EXPECT_LE(inked.bottom, r.bottom);
}

TEST(Text, AnAmpersandMarksTheNextCharacterAndTwoStandForOne) {
    const RECT r{0, 0, 120, 30};
    EXPECT_EQ(Draw(u"A&&B", r, DT_LEFT).target.pixels,
              Draw(u"A&B", r, DT_LEFT | DT_NOPREFIX).target.pixels);
    EXPECT_EQ(Draw(u"&Close", r, DT_LEFT).target.pixels,
              Draw(u"Close", r, DT_LEFT | DT_NOPREFIX).target.pixels);
    EXPECT_NE(Draw(u"&Close", r, DT_LEFT | DT_NOPREFIX).target.pixels,
              Draw(u"Close", r, DT_LEFT | DT_NOPREFIX).target.pixels);
}

// Layout is in logical pixels: the same line lands in the same place at scale 1 and 3, drawn
// three times as large.
TEST(Text, AtAScaleTheLineLandsInTheSamePlaceDrawnLarger) {
    const RECT r{10, 5, 110, 40};
    const RECT one = Inked(Draw(u"Decimal Point", r, DT_RIGHT | DT_SINGLELINE).target);
    const RECT three = Inked(Draw(u"Decimal Point", r, DT_RIGHT | DT_SINGLELINE, 3).target);
    EXPECT_NEAR(three.left, one.left * 3, 4);
    EXPECT_NEAR(three.right, one.right * 3, 4);
    EXPECT_NEAR(three.top, one.top * 3, 4);
    EXPECT_NEAR(three.bottom, one.bottom * 3, 4);
}

TEST(Text, EdgesGrowAlongTheTextAndAPairOfSurrogatesSharesOne) {
    const gdi::Font font{u"Comic Sans MS", 8};
    const std::u16string text = u"12.5 \U0001F600x";
    const std::vector<int> edges = gdi::CharacterEdges(font, text);
    ASSERT_EQ(edges.size(), text.size() + 1);
    EXPECT_EQ(edges.front(), 0);
    EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()));
    EXPECT_EQ(edges.back(), gdi::TextWidth(font, text));
    const std::size_t pair = text.find(u'\xD83D');
    EXPECT_EQ(edges[pair], edges[pair + 1]);
    EXPECT_LT(edges[2], edges[3]); // the point takes room
}

// Comic Neue has no Greek: its capital omega comes from the fallback face, opened for it, and
// takes that face's width, while its own missing-glyph box would be another.
TEST(Text, ACharacterTheFontLacksComesFromTheFallbackFace) {
    const gdi::Font comic{u"Comic Sans MS", 8}, fallback{u"System", 8};
    EXPECT_EQ(gdi::TextWidth(comic, u"\u03A9"), gdi::TextWidth(fallback, u"\u03A9"));
    EXPECT_NE(gdi::TextWidth(comic, u"\u03A9"), gdi::TextWidth(comic, u"\uFFFF"))
        << "the omega was drawn as the missing glyph";
    EXPECT_EQ(gdi::GlyphImageOf(comic, U'\u03A9', 2).glyph.coverage,
              gdi::GlyphImageOf(fallback, U'\u03A9', 2).glyph.coverage);
}

// --- Shapes ----------------------------------------------------------------------------------

TEST(Shapes, ABitmapGrowsPixelByPixelWithoutSmoothing) {
    gdi::Bitmap bitmap;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.pixels = {0xFF0000, 0x0000FF};
    Framebuffer target(4, 2, kPaper, 3);
    HDC dc = gdi::CreateFramebufferDC(target, {0, 0, 4, 2});
    gdi::DrawBitmap(dc, bitmap, 1, 1);
    gdi::ReleaseWindowDC(dc);
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) {
            Pixel expected = kPaper;
            if (y >= 3 && x >= 3 && x < 6) expected = 0xFF0000;
            if (y >= 3 && x >= 6 && x < 9) expected = 0x0000FF;
            EXPECT_EQ(target.At(x, y), expected) << x << ", " << y;
        }
}

TEST(Shapes, AGradientRunsFromItsTopColourToItsBottomColour) {
    Framebuffer target(2, 10, kPaper, 2);
    HDC dc = gdi::CreateFramebufferDC(target, {0, 0, 2, 10});
    gdi::FillGradient(dc, {0, 0, 2, 10}, RGB(0, 0, 0), RGB(200, 100, 0));
    gdi::ReleaseWindowDC(dc);
    EXPECT_EQ(target.At(0, 0), Pixel{0x000000});
    EXPECT_EQ(target.At(3, target.height - 1), Pixel{0xC86400});
    for (int y = 1; y < target.height; ++y)
        EXPECT_GE(target.At(0, y), target.At(0, y - 1)) << y;
}

TEST(Shapes, AnArrowPointsItsWayAndStaysInsideItsBox) {
    Framebuffer target(12, 12, kPaper, 2);
    HDC dc = gdi::CreateFramebufferDC(target, {0, 0, 12, 12});
    gdi::FillArrow(dc, {2, 2, 10, 10}, gdi::ArrowDirection::Right, 3, RGB(0, 0, 0));
    gdi::ReleaseWindowDC(dc);
    const RECT inked = Inked(target);
    EXPECT_GE(inked.left, 4);
    EXPECT_LE(inked.right, 20);
    // Pointing right: the leftmost column is the tallest, the rightmost the shortest.
    const auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < target.height; ++y)
            n += target.At(x, y) != kPaper;
        return n;
    };
    EXPECT_GT(columnHeight(inked.left), columnHeight(inked.right - 1));
    EXPECT_EQ(inked.right - inked.left, 3 * 2);
}

} // namespace
} // namespace zk::test
