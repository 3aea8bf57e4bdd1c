// GDI objects and device contexts: lifetimes of handles, and pixels that FillRect and DrawTextW
// put into a framebuffer.
#include <gtest/gtest.h>

#include "gdi/gdi.h"
#include "gdi/text.h"

// Rectangles compared and printed by the checks below (file-local).
static bool operator==(const RECT& a, const RECT& b) {
    // Every field must match, so two empty rectangles at different places are unequal; that is why
    // an expected "nothing painted" is written as RECT{}, the value Painted returns when no pixel
    // changed.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

using zk::gdi::Framebuffer;
using zk::gdi::Pixel;

// A handle is refused once deleted, and so is a pointer that was never handed out or a null one:
// DeleteObject returns false and the lookups give null.
TEST(GdiObjects, DeletedAndMadeUpHandlesAreRefused) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(zk::gdi::IsLiveObject(brush));
    // RGB(1, 2, 3) comes back as the pixel 0x010203: the brush keeps red in the high byte of its
    // Pixel, not where RGB puts it.
    EXPECT_EQ(zk::gdi::BrushOf(brush)->colour, Pixel{0x010203});
    EXPECT_EQ(zk::gdi::BitmapOf(brush), nullptr); // a brush is no bitmap
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(zk::gdi::IsLiveObject(brush));
    EXPECT_EQ(zk::gdi::BrushOf(brush), nullptr);
    EXPECT_FALSE(DeleteObject(brush));

    int notAnObject = 0;
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(&notAnObject)));
    EXPECT_FALSE(DeleteObject(nullptr));
}

// DeleteObject on a stock object reports success, yet the object stays live and GetStockObject
// keeps returning the same handle.
TEST(GdiObjects, StockObjectsSurviveDeletion) {
    struct Case {
        int index;
        std::optional<Pixel> colour;
    };
    // The null brush has no colour at all (nullopt), which is what lets FillRect skip painting
    // with it.
    for (Case c : {Case{WHITE_BRUSH, 0xFFFFFF}, Case{BLACK_BRUSH, 0x000000},
                   Case{NULL_BRUSH, std::nullopt}}) {
        HGDIOBJ stock = GetStockObject(c.index);
        ASSERT_NE(zk::gdi::BrushOf(stock), nullptr) << c.index;
        EXPECT_EQ(zk::gdi::BrushOf(stock)->colour, c.colour) << c.index;
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_TRUE(zk::gdi::IsLiveObject(stock));
        EXPECT_EQ(GetStockObject(c.index), stock);
    }
    // Index 1 has no stock object here, so it yields null.
    EXPECT_EQ(GetStockObject(1), nullptr);
}

// Ten brushes and ten empty bitmaps are created and deleted; the live count must come back to its
// starting value, so each deletion removes its object outright.
TEST(GdiObjects, NothingLeaksWhenObjectsAreDeleted) {
    const std::size_t before = zk::gdi::LiveObjectCount();
    for (int i = 0; i < 10; ++i) {
        DeleteObject(CreateSolidBrush(RGB(0, 0, 0)));
        DeleteObject(zk::gdi::AddBitmap({}));
    }
    EXPECT_EQ(zk::gdi::LiveObjectCount(), before);
}

// --- Device contexts ----------------------------------------------------------------------------

class FramebufferDC : public ::testing::Test {
  protected:
    // A 20 x 10 framebuffer, drawn through a DC over its area (5, 2)-(15, 8).
    Framebuffer target{20, 10, 0xABCDEF};
    // Declared after target, so target is built before the DC is made over it; the DC covers
    // target pixels x 5..14 and y 2..7.
    HDC dc = zk::gdi::CreateFramebufferDC(target, RECT{5, 2, 15, 8});

    // The DC is released in TearDown, before the fixture's target is destroyed.
    void TearDown() override { zk::gdi::ReleaseWindowDC(dc); }

    // The rectangle of target pixels that differ from the background.
    RECT Painted() const {
        // Starts inverted (left = width, right = 0) so that the first differing pixel sets all
        // four edges; one pixel at (6, 3) gives (6, 3)-(7, 4).
        RECT r{target.width, target.height, 0, 0};
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x)
                if (target.At(x, y) != 0xABCDEF) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // If no pixel differed, right is still 0 and the result is the empty RECT{}.
        return r.right == 0 ? RECT{} : r;
    }
};

// DC coordinates are offset by the area's corner (5, 2) and clipped to it: {1, 1, 3, 2} lands on
// (6, 3)-(8, 4), and {-5, -5, 2, 2} is cut to (5, 2)-(7, 4).
TEST_F(FramebufferDC, FillRectPaintsInDCCoordinatesClippedToItsArea) {
    struct Case {
        RECT rect;
        RECT painted; // in target coordinates
    };
    const Case cases[] = {
        {{1, 1, 3, 2}, {6, 3, 8, 4}},     // inside
        {{-5, -5, 2, 2}, {5, 2, 7, 4}},   // over the top-left corner
        {{8, 4, 50, 50}, {13, 6, 15, 8}}, // over the bottom-right corner
        {{0, 0, 10, 6}, {5, 2, 15, 8}},   // exactly the area
        {{3, 3, 3, 5}, {}},               // empty
        {{4, 4, 2, 2}, {}},               // inverted
    };
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    for (const Case& c : cases) {
        // Reset before each case, since Painted counts every pixel that differs from the
        // background.
        std::fill(target.pixels.begin(), target.pixels.end(), 0xABCDEF);
        EXPECT_TRUE(FillRect(dc, &c.rect, red));
        EXPECT_EQ(Painted(), c.painted) << c.rect;
        // Colour is only checked when something was painted; RGB(255, 0, 0) must appear as
        // 0xFF0000.
        if (c.painted.right > c.painted.left) {
            EXPECT_EQ(target.At(c.painted.left, c.painted.top), Pixel{0xFF0000});
        }
    }
    DeleteObject(red);
}

TEST_F(FramebufferDC, FillRectWithTheNullBrushOrABadOneDoesNothing) {
    const RECT all{0, 0, 10, 6};
    // The null brush reports success but paints nothing; a deleted brush or a missing rectangle
    // reports failure. The final check shows that none of the three calls touched a pixel.
    EXPECT_TRUE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    HBRUSH gone = CreateSolidBrush(RGB(0, 0, 0));
    DeleteObject(gone);
    EXPECT_FALSE(FillRect(dc, &all, gone));
    EXPECT_FALSE(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(Painted(), RECT{});
}

TEST_F(FramebufferDC, StateSettersGiveThePreviousValue) {
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    // An unknown mode gives 0 instead of a previous mode.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), RGB(255, 255, 255));
}

// The DC starts with the white stock brush. Deleting the brush selected into it puts that default
// back, and selecting the deleted handle gives null.
TEST_F(FramebufferDC, DeletingASelectedObjectLeavesTheDefault) {
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HBRUSH mine = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(SelectObject(dc, mine), white);
    EXPECT_EQ(dc->brush, mine);
    DeleteObject(mine);
    EXPECT_EQ(dc->brush, white);
    EXPECT_EQ(SelectObject(dc, mine), nullptr); // gone
}

TEST_F(FramebufferDC, DrawTextPlacesTheLineAndPaintsItsBackgroundWhenOpaque) {
    const zk::gdi::Font& font = zk::gdi::FontOfDC(dc);
    const int lineHeight = zk::gdi::MetricsOf(font).height;
    const int width = zk::gdi::TextWidth(font, u"I");
    // The glyph must fit the 10-pixel area, or the centring offset below would be negative.
    ASSERT_LT(width, 10);
    RECT area{0, 0, 10, 6};
    SetTextColor(dc, RGB(255, 255, 255)); // the glyph in the background's colour
    const int height = DrawTextW(dc, u"I", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(height, lineHeight);
    // The line's box centred on the area and clipped to it, in the background colour.
    const int left = (10 - width) / 2;
    // Glyph and background are both white, so the whole line box is painted white. It spans the
    // area's full height, 2..7, because the line is clipped to the area.
    EXPECT_EQ(Painted(), (RECT{5 + left, 2, 5 + left + width, 8}));
    EXPECT_EQ(target.At(5 + left, 2), Pixel{0xFFFFFF});

    std::fill(target.pixels.begin(), target.pixels.end(), 0xABCDEF);
    SetBkMode(dc, TRANSPARENT);
    // With TRANSPARENT and the text colour equal to the background, nothing may change. The count
    // of 3 draws only part of the string, and the call still returns the line height.
    SetTextColor(dc, RGB(0xAB, 0xCD, 0xEF)); // drawn over the background, invisibly
    EXPECT_EQ(DrawTextW(dc, u"Zelkor", 3, &area, DT_LEFT), lineHeight);
    EXPECT_EQ(Painted(), RECT{});
}

TEST(WindowDC, DrawsIntoTheScreenAtTheClientArea) {
    Framebuffer& screen = zk::gdi::ScreenFramebuffer();
    ASSERT_EQ(screen.width, 240);
    ASSERT_EQ(screen.height, 320);
    auto* window = reinterpret_cast<HWND>(0x1000);
    // The area reaches past the 240 x 320 screen, so the 30 x 30 fill lands only on x 230..239 and
    // y 310..319. The pixel just above and to the left must be untouched.
    HDC dc = zk::gdi::CreateWindowDC(window, RECT{230, 310, 260, 340}); // partly off the screen
    EXPECT_EQ(zk::gdi::WindowOfDC(dc), window);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const RECT all{0, 0, 30, 30};
    const Pixel outside = screen.At(229, 309);
    EXPECT_TRUE(FillRect(dc, &all, blue));
    EXPECT_EQ(screen.At(230, 310), Pixel{0x0000FF});
    EXPECT_EQ(screen.At(239, 319), Pixel{0x0000FF});
    EXPECT_EQ(screen.At(229, 309), outside);

    // Once the DC is released it is dead: its window is null, FillRect fails and SetBkMode returns
    // 0.
    zk::gdi::ReleaseWindowDC(dc);
    EXPECT_FALSE(zk::gdi::IsLiveDC(dc));
    EXPECT_EQ(zk::gdi::WindowOfDC(dc), nullptr);
    EXPECT_FALSE(FillRect(dc, &all, blue));
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    DeleteObject(blue);
}

} // namespace
