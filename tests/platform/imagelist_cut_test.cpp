// Image lists: cutting bitmaps into images of the list's size, and the lists' lifetimes.
#include <gtest/gtest.h>

#include "controls/imagelist.h"

namespace {

using zk::gdi::Bitmap;

// A bitmap whose every pixel tells where it is: 0x00XXXYYY.
HBITMAP CoordinateBitmap(int width, int height) {
    Bitmap bitmap{width, height, 24, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels.push_back(static_cast<zk::gdi::Pixel>(x << 12 | y));
    return zk::gdi::AddBitmap(std::move(bitmap));
}

TEST(ImageList, CutsTheCatalogueStripInto33Images) {
    HIMAGELIST list = ImageList_Create(16, 16, 0, 1, 0);
    HBITMAP strip = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(129));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 33);

    // Image 32 is the strip's columns 512 to 527; the images outlive the bitmap.
    const Bitmap source = *zk::gdi::BitmapOf(strip);
    DeleteObject(strip);
    const Bitmap* last = zk::controls::ImageListImage(list, 32);
    ASSERT_NE(last, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(last->At(x, y), source.At(512 + x, y));
    EXPECT_EQ(last->palette, source.palette);
    EXPECT_EQ(zk::controls::ImageListImage(list, 33), nullptr);
    EXPECT_EQ(zk::controls::ImageListImage(list, -1), nullptr);
    ImageList_Destroy(list);
}

TEST(ImageList, WholeImagesOnlyAndInOrder) {
    struct Case {
        int listWidth, listHeight, bitmapWidth, bitmapHeight;
        int firstIndex, count;
    };
    const Case cases[] = {
        {16, 16, 530, 16, 0, 33},                          // two spare columns dropped
        {16, 16, 16, 16, 0, 1},   {16, 16, 15, 16, -1, 0}, // narrower than one image
        {16, 16, 64, 15, -1, 0},                           // shorter than the images
        {16, 8, 32, 16, 0, 2},                             // taller: the top rows
        {5, 3, 11, 3, 0, 2},
    };
    for (const Case& c : cases) {
        HIMAGELIST list = ImageList_Create(c.listWidth, c.listHeight, 0, 1, 0);
        HBITMAP bitmap = CoordinateBitmap(c.bitmapWidth, c.bitmapHeight);
        EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), c.firstIndex) << c.bitmapWidth;
        EXPECT_EQ(ImageList_GetImageCount(list), c.count) << c.bitmapWidth;
        for (int i = 0; i < c.count; ++i) {
            const Bitmap* image = zk::controls::ImageListImage(list, i);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->width, c.listWidth);
            EXPECT_EQ(image->height, c.listHeight);
            // Its top-left pixel came from column i * width of the bitmap, row 0; its
            // bottom-right from the last column and row of its piece.
            EXPECT_EQ(image->At(0, 0), static_cast<zk::gdi::Pixel>(i * c.listWidth << 12));
            EXPECT_EQ(image->At(c.listWidth - 1, c.listHeight - 1),
                      static_cast<zk::gdi::Pixel>(((i + 1) * c.listWidth - 1) << 12 |
                                                  (c.listHeight - 1)));
        }
        DeleteObject(bitmap);
        ImageList_Destroy(list);
    }
}

TEST(ImageList, AddingAgainAppends) {
    HIMAGELIST list = ImageList_Create(4, 4, 0, 1, 0);
    HBITMAP bitmap = CoordinateBitmap(8, 4);
    EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 0);
    EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    DeleteObject(bitmap);
    EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), -1); // a deleted bitmap
    ImageList_Destroy(list);
}

TEST(ImageList, DestroyedListsAreRefused) {
    EXPECT_EQ(ImageList_Create(0, 16, 0, 1, 0), nullptr);
    HIMAGELIST list = ImageList_Create(16, 16, 0, 1, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(zk::controls::ImageListOf(list), nullptr);
    HBITMAP bitmap = CoordinateBitmap(16, 16);
    EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), -1);
    DeleteObject(bitmap);
}

} // namespace
