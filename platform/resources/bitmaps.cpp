#include "resources/bitmaps.h"

#include <cstdlib>
#include <map>

#include "resources/byte_reader.h"

namespace zk::res {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
// Larger pictures are refused rather than allocated: nothing in a handheld program comes near.
constexpr std::int64_t kMaxPixels = 4096 * 4096;

struct InfoHeader {
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t colourCount = 0;
};

std::optional<InfoHeader> ReadInfoHeader(ByteReader& reader, bool iconImage) {
    auto size = reader.U32();
    auto width = reader.U32();
    auto height = reader.U32();
    auto planes = reader.U16();
    auto bits = reader.U16();
    auto compression = reader.U32();
    if (!size || *size < kInfoHeaderSize || !compression) return std::nullopt;
    if (!reader.Skip(12)) return std::nullopt; // image size, resolution
    auto coloursUsed = reader.U32();
    // the count of important colours, and whatever a longer header adds
    if (!coloursUsed || !reader.Skip(*size - kInfoHeaderSize + 4)) return std::nullopt;

    InfoHeader info;
    const auto signedWidth = static_cast<std::int32_t>(*width);
    std::int64_t rows = static_cast<std::int32_t>(*height);
    if (iconImage) rows /= 2; // the colour rows; as many mask rows follow
    info.topDown = rows < 0 && !iconImage;
    rows = std::llabs(rows);
    if (signedWidth <= 0 || rows <= 0 || std::int64_t{signedWidth} * rows > kMaxPixels ||
        *planes != 1 || *compression != kUncompressed)
        return std::nullopt;
    info.width = signedWidth;
    info.height = static_cast<int>(rows);
    info.bitsPerPixel = *bits;
    switch (info.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        info.colourCount = *coloursUsed ? *coloursUsed : 1u << info.bitsPerPixel;
        if (info.colourCount > (1u << info.bitsPerPixel)) return std::nullopt;
        break;
    case 24:
    case 32: info.colourCount = 0; break;
    default: return std::nullopt;
    }
    return info;
}

std::optional<std::vector<gdi::Pixel>> ReadPalette(ByteReader& reader, std::uint32_t count) {
    std::vector<gdi::Pixel> palette;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto quad = reader.U32(); // blue, green, red, unused
        if (!quad) return std::nullopt;
        palette.push_back(*quad & 0xFFFFFF);
    }
    return palette;
}

std::size_t RowStride(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// One stored row decoded into `out` (info.width pixels), with the format chosen once per row.
void DecodeRow(std::span<const std::uint8_t> row, const InfoHeader& info,
               const std::vector<gdi::Pixel>& palette, gdi::Pixel* out) {
    const auto colour = [&](std::size_t index) -> gdi::Pixel {
        return index < palette.size() ? palette[index] : 0; // past a short table: black
    };
    const auto width = static_cast<std::size_t>(info.width);
    switch (info.bitsPerPixel) {
    case 1:
        for (std::size_t x = 0; x < width; ++x)
            out[x] = colour((row[x / 8] >> (7 - x % 8)) & 1);
        break;
    case 4:
        for (std::size_t x = 0; x < width; ++x)
            out[x] = colour((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
        break;
    case 8:
        for (std::size_t x = 0; x < width; ++x)
            out[x] = colour(row[x]);
        break;
    default: {
        const std::size_t step = static_cast<std::size_t>(info.bitsPerPixel / 8);
        for (std::size_t x = 0, at = 0; x < width; ++x, at += step)
            out[x] = (gdi::Pixel{row[at + 2]} << 16) | (gdi::Pixel{row[at + 1]} << 8) | row[at];
    }
    }
}

// Reads the pixel rows after the colour table into `bitmap`.
bool ReadPixels(ByteReader& reader, const InfoHeader& info, gdi::Bitmap& bitmap) {
    const std::size_t stride = RowStride(info.width, info.bitsPerPixel);
    bitmap.width = info.width;
    bitmap.height = info.height;
    bitmap.bitsPerPixel = info.bitsPerPixel;
    bitmap.pixels.assign(static_cast<std::size_t>(info.width) * info.height, 0);
    for (int stored = 0; stored < info.height; ++stored) {
        auto row = reader.Bytes(stride);
        if (!row) return false;
        const int y = info.topDown ? stored : info.height - 1 - stored;
        DecodeRow(*row, info, bitmap.palette,
                  bitmap.pixels.data() + static_cast<std::size_t>(y) * info.width);
    }
    return true;
}

std::optional<gdi::Bitmap> Decode(ByteReader& reader, const InfoHeader& info) {
    gdi::Bitmap bitmap;
    auto palette = ReadPalette(reader, info.colourCount);
    if (!palette) return std::nullopt;
    bitmap.palette = std::move(*palette);
    if (!ReadPixels(reader, info, bitmap)) return std::nullopt;
    return bitmap;
}

// The icon's transparency mask: 1 bit per pixel, bottom-up rows padded to 4 bytes.
std::optional<std::vector<std::uint8_t>> ReadMask(ByteReader& reader, int width, int height) {
    const std::size_t stride = RowStride(width, 1);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    for (int stored = 0; stored < height; ++stored) {
        auto row = reader.Bytes(stride);
        if (!row) return std::nullopt;
        const int y = height - 1 - stored;
        for (int x = 0; x < width; ++x)
            mask[static_cast<std::size_t>(y) * width + x] = ((*row)[x / 8] >> (7 - x % 8)) & 1;
    }
    return mask;
}

// The header, when the colour table and every row (and an icon's mask) are there after it: then
// decoding cannot fail, and it can wait until the picture is drawn.
std::optional<InfoHeader> CompleteHeader(std::span<const std::uint8_t> bytes, bool iconImage) {
    ByteReader reader(bytes);
    auto info = ReadInfoHeader(reader, iconImage);
    if (!info || !reader.Skip(std::size_t{4} * info->colourCount)) return std::nullopt;
    const auto rows = static_cast<std::size_t>(info->height);
    std::size_t size = RowStride(info->width, info->bitsPerPixel) * rows;
    if (iconImage) size += RowStride(info->width, 1) * rows;
    if (reader.Remaining() < size) return std::nullopt;
    return info;
}

} // namespace

std::optional<gdi::Bitmap> DecodeBitmap(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto info = ReadInfoHeader(reader, false);
    if (!info) return std::nullopt;
    return Decode(reader, *info);
}

std::optional<gdi::IconImage> DecodeIconImage(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto info = ReadInfoHeader(reader, true);
    if (!info) return std::nullopt;
    auto colour = Decode(reader, *info);
    if (!colour) return std::nullopt;
    auto mask = ReadMask(reader, info->width, info->height);
    if (!mask) return std::nullopt;
    return gdi::IconImage{std::move(*colour), std::move(*mask)};
}

// An icon group: reserved 0, type 1, count, then per image 14 bytes: width, height, colour
// count, reserved, planes, bits per pixel, byte size, and the id of its icon resource.
std::optional<std::vector<std::span<const std::uint8_t>>> IconGroupImages(const ZkModule& module,
                                                                          LPCWSTR name) {
    auto group = FindData(module, name, RT_GROUP_ICON);
    if (!group) return std::nullopt;
    ByteReader reader(*group);
    auto reserved = reader.U16();
    auto type = reader.U16();
    auto count = reader.U16();
    if (!count || *reserved != 0 || *type != 1) return std::nullopt;
    std::vector<std::span<const std::uint8_t>> images;
    for (int i = 0; i < *count; ++i) {
        if (!reader.Skip(12)) return std::nullopt;
        auto id = reader.U16();
        if (!id) return std::nullopt;
        auto data = FindData(module, MAKEINTRESOURCEW(*id), RT_ICON);
        if (data && CompleteHeader(*data, true)) images.push_back(*data);
    }
    return images;
}

gdi::Icon DecodeIcon(std::span<const std::span<const std::uint8_t>> images) {
    gdi::Icon icon;
    for (const auto& bytes : images)
        if (auto image = DecodeIconImage(bytes)) icon.images.push_back(std::move(*image));
    return icon;
}

} // namespace zk::res

// The picture is checked now and decoded when first drawn, from the module's data (which lives as
// long as the program).
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    if (instance == nullptr) return nullptr;
    auto data = zk::res::FindData(*instance, name, RT_BITMAP);
    if (!data) return nullptr;
    auto info = zk::res::CompleteHeader(*data, false);
    if (!info) return nullptr;
    return zk::gdi::AddDeferredBitmap(info->width, info->height,
                                      [bytes = *data] { return *zk::res::DecodeBitmap(bytes); });
}

// Icons loaded from the module are shared: loading one twice gives the same handle.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    static std::map<const ZkResourceEntry*, HICON> loaded;
    if (instance == nullptr) return nullptr;
    const ZkResourceEntry* entry = zk::res::Find(*instance, name, RT_GROUP_ICON);
    if (entry == nullptr) return nullptr;
    if (auto it = loaded.find(entry); it != loaded.end()) return it->second;
    auto images = zk::res::IconGroupImages(*instance, name);
    if (!images || images->empty()) return nullptr;
    const HICON icon = zk::gdi::AddDeferredIcon(
        [images = std::move(*images)] { return zk::res::DecodeIcon(images); });
    return loaded.emplace(entry, icon).first->second;
}
