// Bitmaps and icons decoded from resources: known pixels of the test pictures, every supported
// depth and row order, and damaged headers.
#include <gtest/gtest.h>

#include "resources/bitmaps.h"
#include "resources_test_bytes.h"

namespace {

using zk::gdi::Bitmap;
using zk::gdi::Pixel;
using zk::res::DecodeBitmap;
using zk::test::ByteWriter;

// The standard 16 colours the pixel-art tool writes, by their art letters.
constexpr Pixel kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x008000, kBlue = 0x0000FF,
                kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kTeal = 0x008080, kPurple = 0x800080,
                kGrey = 0x808080, kMaroon = 0x800000, kSilver = 0xC0C0C0, kNavy = 0x000080,
                kAqua = 0x00FFFF, kFuchsia = 0xFF00FF, kLime = 0x00FF00;

// Loads resource 9001 through the Win32-style entry point on the program's own module, then reads
// the decoded picture back with BitmapOf, so both loading and decoding are covered together.
TEST(LoadBitmap, DecodesTheTestPatternPixelForPixel) {
    HBITMAP handle = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9001));
    const Bitmap* bitmap = zk::gdi::BitmapOf(handle);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 5);
    EXPECT_EQ(bitmap->height, 3);
    EXPECT_EQ(bitmap->bitsPerPixel, 4);
    // A 4-bit picture carries a full 16-entry palette. Checking entry 9 on its own separates a
    // wrong colour table from wrong unpacking of the indices.
    ASSERT_EQ(bitmap->palette.size(), 16u);
    EXPECT_EQ(bitmap->palette[9], kRed);
    // The pixels are listed row by row from the top, five per row, whatever order the file stores
    // its rows in.
    const std::vector<Pixel> expected = {
        kBlack,  kRed,    kGreen, kBlue,   kWhite,   // kRgB.
        kWhite,  kYellow, kTeal,  kPurple, kGrey,    // WYcmK
        kMaroon, kSilver, kNavy,  kAqua,   kFuchsia, // rwbCM
    };
    EXPECT_EQ(bitmap->pixels, expected);
    EXPECT_TRUE(DeleteObject(handle));
}

// Only the size and depth are checked. 530 pixels at 4 bits make 265 bytes per row, which 4-byte
// padding stretches to 268, so the decoder must step over 3 padding bytes on each of the 16 rows.
TEST(LoadBitmap, TheCatalogueStripIs530By16In16Colours) {
    HBITMAP handle = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(129));
    const Bitmap* strip = zk::gdi::BitmapOf(handle);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 530);
    EXPECT_EQ(strip->height, 16);
    EXPECT_EQ(strip->bitsPerPixel, 4);
    DeleteObject(handle);
}

// Three ways to get null: an id with no bitmap, an id that exists only as another resource type,
// and a null module handle even with an id that does exist.
TEST(LoadBitmap, MissingOrOtherTypeGivesNothing) {
    EXPECT_EQ(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9002)), nullptr);
    EXPECT_EQ(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9200)), nullptr); // a dialog
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(9001)), nullptr);
}

// --- Hand-made bitmaps --------------------------------------------------------------------------

struct DibPicture {
    int width;
    // Positive heights mean the rows are stored bottom row first.
    int height; // negative: top-down rows
    int bitsPerPixel;
    std::vector<Pixel> palette;
    // Always given top-down and row by row, whatever the sign of height; EncodeDib reorders the
    // rows for a bottom-up file.
    std::vector<std::uint32_t> values; // top-down; palette indices, or colours for true colour
    // Written as the header's colours-used field; 0 leaves it unset.
    std::uint32_t coloursUsed = 0;
};

// Encodes a bitmap the way resource compilers store one, independently of the decoder.
std::vector<std::uint8_t> EncodeDib(const DibPicture& dib) {
    // The sign of height only picks the storage order, so the row count is its magnitude. A height
    // of -2 gives 2 rows stored top row first.
    const int rows = dib.height < 0 ? -dib.height : dib.height;
    ByteWriter w;
    w.U32(40)
        .U32(static_cast<std::uint32_t>(dib.width))
        .U32(static_cast<std::uint32_t>(dib.height));
    w.U16(1).U16(dib.bitsPerPixel).U32(0).U32(0).U32(0).U32(0).U32(dib.coloursUsed).U32(0);
    // One 32-bit value per palette entry, four bytes per colour as the colour table stores it.
    for (Pixel p : dib.palette)
        w.U32(p);
    // Maps storage position to picture row. For a bottom-up file with 3 rows, stored row 0 is y 2
    // and stored row 2 is y 0; a top-down file uses y = stored.
    for (int stored = 0; stored < rows; ++stored) {
        const int y = dib.height < 0 ? stored : rows - 1 - stored;
        ByteWriter row;
        std::uint32_t bits = 0;
        int bitCount = 0;
        for (int x = 0; x < dib.width; ++x) {
            const std::uint32_t v =
                dib.values[static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.width) +
                           static_cast<std::size_t>(x)];
            // True colour bypasses the palette: it writes the low byte of the colour first, then
            // the middle, then the high. At 32 bits a zero fourth byte follows.
            if (dib.bitsPerPixel >= 24) {
                row.U8(v & 0xFF).U8((v >> 8) & 0xFF).U8((v >> 16) & 0xFF);
                if (dib.bitsPerPixel == 32) row.U8(0);
                continue;
            }
            // Lower depths pack pixels from the high bits down. At 1 bit the values
            // 0,1,0,1,0,1,0,1 build 0b01010101. A byte is flushed once 8 bits gather; this works
            // because 1, 4 and 8 all divide 8.
            bits = (bits << dib.bitsPerPixel) | v;
            bitCount += dib.bitsPerPixel;
            if (bitCount == 8) {
                row.U8(bits);
                bits = 0;
                bitCount = 0;
            }
        }
        // A partial last byte is shifted so its pixels sit in the high bits with zero low bits.
        // Nine 1-bit pixels leave one bit, written as that bit shifted left by 7.
        if (bitCount) row.U8(bits << (8 - bitCount));
        // Stored rows are padded to a multiple of 4 bytes. Three pixels at 4 bits take 2 bytes,
        // padded to 4.
        row.Align4();
        w.Append(row.Bytes());
    }
    return w.Bytes();
}

// Each case goes through EncodeDib and then DecodeBitmap. The decoded height must be positive and
// the pixels top-down, whichever row order was stored.
TEST(DecodeBitmap, EveryDepthAndRowOrder) {
    const std::vector<Pixel> two = {kBlack, kWhite};
    const std::vector<Pixel> four = {kRed, kGreen, kBlue, kYellow};
    struct Case {
        const char* what;
        DibPicture dib;
        std::vector<Pixel> expected;
    };
    // The cases cover a row spilling into a second byte, a colour table shorter than 4 bits allows
    // (coloursUsed 4), an index of 200 past a 4-entry table decoding to black, and true colour
    // with no palette at all.
    const Case cases[] = {
        {"1 bit, 9 wide (a row spills into a second byte)",
         {9, 2, 1, two, {0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
         {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite,
          kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}},
        {"4 bits, odd width, short colour table",
         {3, 2, 4, four, {0, 1, 2, 3, 2, 1}, 4},
         {kRed, kGreen, kBlue, kYellow, kBlue, kGreen}},
        {"8 bits, top-down", {2, -2, 8, four, {3, 2, 1, 0}, 4}, {kYellow, kBlue, kGreen, kRed}},
        {"8 bits, index past the colour table is black",
         {2, 1, 8, four, {1, 200}, 4},
         {kGreen, kBlack}},
        {"24 bits", {2, 2, 24, {}, {kRed, kGreen, kBlue, kAqua}}, {kRed, kGreen, kBlue, kAqua}},
        {"32 bits, top-down", {1, -2, 32, {}, {kFuchsia, kNavy}}, {kFuchsia, kNavy}},
    };
    for (const Case& c : cases) {
        // The case label follows every failed expectation so the failing depth can be told apart.
        auto bitmap = DecodeBitmap(EncodeDib(c.dib));
        ASSERT_TRUE(bitmap) << c.what;
        EXPECT_EQ(bitmap->width, c.dib.width) << c.what;
        EXPECT_EQ(bitmap->height, std::abs(c.dib.height)) << c.what;
        EXPECT_EQ(bitmap->pixels, c.expected) << c.what;
    }
}

// The bytes are built by hand rather than with EncodeDib, so a mistake shared by encoder and
// decoder cannot hide. The bottom row 0b101 reads as white, black, white and the top row 0b010 as
// black, white, black; read top-down that gives the six pixels expected.
TEST(DecodeBitmap, OneBitRowsAsStored) {
    // 3 x 2, bottom row first: the bottom row is white, black, white.
    const std::vector<std::uint8_t> bytes = {
        40,         0, 0, 0, 3,    0,    0,    0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,
        0,          0, 0, 0, 0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // info header
        0,          0, 0, 0, 0xFF, 0xFF, 0xFF, 0, // black, white
        0b10100000, 0, 0, 0,                      // bottom row
        0b01000000, 0, 0, 0,                      // top row
    };
    auto bitmap = DecodeBitmap(bytes);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels, (std::vector<Pixel>{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}));
}

// A label for failure messages paired with the bytes that must be refused.
struct DamagedDib {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

// A good 2 x 2 bitmap with one field of its header spoiled.
std::vector<DamagedDib> DamagedDibs() {
    // Overwrites one 32-bit field, low byte first, in a fresh 2 x 2, 8-bit, one-colour bitmap.
    // Offsets follow the info header: 0 size, 4 width, 8 height, 16 compression, 32 colours used.
    auto withField = [](std::size_t offset, std::uint32_t value) {
        auto bytes = EncodeDib({2, 2, 8, {kRed}, {0, 0, 0, 0}, 1});
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    // The same for the 16-bit fields: planes at offset 12 and depth at 14.
    auto withWord = [](std::size_t offset, std::uint16_t value) {
        auto bytes = EncodeDib({2, 2, 8, {kRed}, {0, 0, 0, 0}, 1});
        bytes[offset] = value & 0xFF;
        bytes[offset + 1] = value >> 8;
        return bytes;
    };
    // The good picture is 40 header bytes, 4 palette bytes and two rows of 2 bytes padded to 4, so
    // 52 in all, and a header size of 4000 overruns it. 0x80000000 is the most negative 32-bit
    // height, which has no positive counterpart. 0x7FFFFFFF as width needs far more row bytes than
    // there are, and 257 colours exceed the 256 that 8 bits can index.
    return {
        {"header too small", withField(0, 12)},
        {"header larger than the data", withField(0, 4000)},
        {"zero width", withField(4, 0)},
        {"negative width", withField(4, 0xFFFFFFFE)},
        {"zero height", withField(8, 0)},
        {"most negative height", withField(8, 0x80000000)},
        {"enormous", withField(4, 0x7FFFFFFF)},
        {"two planes", withWord(12, 2)},
        {"16 bits per pixel", withWord(14, 16)},
        {"compressed", withField(16, 1)},
        {"more colours than the depth allows", withField(32, 257)},
    };
}

// Every damaged header is refused.
TEST(DecodeBitmap, RefusesWhatItCannotRead) {
    for (const DamagedDib& c : DamagedDibs())
        EXPECT_FALSE(DecodeBitmap(c.bytes)) << c.what;

    // The same 52-byte picture the damaged ones start from must be accepted; every prefix handed
    // over below must then be refused, so rows cut short count as damage.
    const auto good = EncodeDib({2, 2, 8, {kRed}, {0, 0, 0, 0}, 1});
    ASSERT_TRUE(DecodeBitmap(good));
    zk::test::ForEveryPrefix(good, [](std::span<const std::uint8_t> prefix, std::size_t n) {
        EXPECT_FALSE(DecodeBitmap(prefix)) << n;
    });
}

// A MAKEINTRESOURCEW type is a small integer carried in a pointer, so its low 16 bits are the
// ordinal for the in-memory entry.
ZkResourceEntry Entry(LPCWSTR type, std::uint16_t id, std::span<const std::uint8_t> bytes) {
    const auto ordinal = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(type));
    return {{ordinal, {}}, {id, {}}, 0, bytes};
}

// LoadBitmapW checks a picture when it loads it and decodes it when it is first used: it refuses
// just what decoding refuses (a damaged header, rows cut short), and a picture it gives decodes
// to DecodeBitmap's pixels.
TEST(LoadBitmap, RefusesWhatDecodingRefusesAndDecodesOnFirstUse) {
    // Damaged headers, two good pictures of less common shapes and every prefix of a good one, up
    // to and including the whole, so both refusals and acceptances are checked against
    // DecodeBitmap.
    std::vector<DamagedDib> pictures = DamagedDibs();
    pictures.push_back(
        {"4 bits, odd width", EncodeDib({3, 2, 4, {kRed, kBlue}, {0, 1, 1, 0, 1, 0}, 2})});
    pictures.push_back({"24 bits, top-down", EncodeDib({2, -1, 24, {}, {kAqua, kNavy}})});
    const auto good = EncodeDib({2, 2, 8, {kRed}, {0, 0, 0, 0}, 1});
    for (std::size_t n = 0; n <= good.size(); ++n)
        pictures.push_back(
            {"a prefix of a good one", {good.begin(), good.begin() + static_cast<long>(n)}});

    for (const DamagedDib& picture : pictures) {
        // Each picture is the only entry of a module of its own, as bitmap 1.
        ZkModule module{{Entry(RT_BITMAP, 1, picture.bytes)}};
        const HBITMAP handle = LoadBitmapW(&module, MAKEINTRESOURCEW(1));
        const auto decoded = DecodeBitmap(picture.bytes);
        const std::string what =
            std::string(picture.what) + ", " + std::to_string(picture.bytes.size()) + " bytes";
        // A handle must exist exactly when DecodeBitmap succeeds on the same bytes.
        ASSERT_EQ(handle != nullptr, decoded.has_value()) << what;
        if (!handle) continue;
        const zk::gdi::BitmapSource* source = zk::gdi::BitmapSourceOf(handle);
        ASSERT_NE(source, nullptr) << what;
        EXPECT_EQ(source->width, decoded->width) << what;
        EXPECT_EQ(source->height, decoded->height) << what;
        // Width and height are known from the load, but the pixels are made only when BitmapOf
        // first asks for them, which the IsMade checks before and after show.
        EXPECT_FALSE(source->bitmap->IsMade()) << what;
        EXPECT_EQ(zk::gdi::BitmapOf(handle)->pixels, decoded->pixels) << what;
        EXPECT_TRUE(source->bitmap->IsMade()) << what;
        DeleteObject(handle);
    }
}

// --- Icons
// ----------------------------------------------------------------------------------------

TEST(LoadIcon, GivesEveryImageWithItsSeeThroughPixels) {
    // Resource 9001 is also an icon group whose two images are 8 and 4 pixels square.
    HICON handle = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9001));
    const zk::gdi::Icon* icon = zk::gdi::IconOf(handle);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->images.size(), 2u);

    // ImageFor picks the image of the asked size; IsTransparent reads the mask and At reads the
    // colour image.
    const zk::gdi::IconImage* large = icon->ImageFor(8);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->colour.width, 8);
    EXPECT_EQ(large->colour.height, 8);
    EXPECT_EQ(large->colour.bitsPerPixel, 4);
    EXPECT_TRUE(large->IsTransparent(0, 0));
    EXPECT_FALSE(large->IsTransparent(1, 0));
    EXPECT_EQ(large->colour.At(1, 0), kRed);
    EXPECT_TRUE(large->IsTransparent(2, 2));
    EXPECT_FALSE(large->IsTransparent(3, 3));
    EXPECT_EQ(large->colour.At(3, 3), kBlue);
    EXPECT_TRUE(large->IsTransparent(7, 7));
    EXPECT_EQ(large->colour.At(0, 3), kRed); // rows in top-down order

    const zk::gdi::IconImage* small = icon->ImageFor(4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->colour.width, 4);
    EXPECT_EQ(small->colour.At(1, 0), kLime);
    EXPECT_TRUE(small->IsTransparent(1, 1));
    // With no 32-pixel image, ImageFor falls back to the largest one there is.
    EXPECT_EQ(icon->ImageFor(32), large); // no such size: the largest
}

// An icon group keeps just the images that decode, checked when it is loaded.
TEST(LoadIcon, KeepsJustTheImagesThatDecode) {
    const auto images =
        zk::res::IconGroupImages(*GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9001));
    ASSERT_TRUE(images && !images->empty());
    const std::span<const std::uint8_t> image = images->front();
    ByteWriter group; // reserved, type 1, one image: 12 bytes of sizes, then its id, 1
    group.U16(0).U16(1).U16(1).U32(0).U32(0).U32(0).U16(1);
    // value() throws when the group itself is refused, so the group built above must always parse;
    // only the image bytes vary.
    const auto keeps = [&](std::span<const std::uint8_t> bytes) {
        ZkModule module{{Entry(RT_GROUP_ICON, 1, group.Bytes()), Entry(RT_ICON, 1, bytes)}};
        return zk::res::IconGroupImages(module, MAKEINTRESOURCEW(1)).value().size() == 1;
    };
    EXPECT_TRUE(keeps(image));
    EXPECT_EQ(zk::res::DecodeIcon(std::vector{image}).images.size(), 1u);
    // The group keeps a cut image exactly when DecodeIconImage accepts it, so refusal happens at
    // load time.
    zk::test::ForEveryPrefix(image, [&](std::span<const std::uint8_t> prefix, std::size_t n) {
        EXPECT_EQ(keeps(prefix), zk::res::DecodeIconImage(prefix).has_value()) << n;
    });
}

TEST(LoadIcon, IsSharedAndOutlivesDeleteObject) {
    // A second load of the same icon gives the same handle, and DeleteObject does not free it:
    // IconOf still finds it afterwards.
    HICON first = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9001));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9001)), first);
    DeleteObject(first);
    EXPECT_NE(zk::gdi::IconOf(first), nullptr);
    EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9002)), nullptr);
}

} // namespace
