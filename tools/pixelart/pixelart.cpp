// pixelart: turns the program's pixel-art text files into 16-colour .bmp and .ico files, and
// into the .png icons that desktops show.
//
//   pixelart bmp OUT.bmp WIDTH HEIGHT ART   the art's pictures side by side, from the left edge,
//                                           on a white WIDTH x HEIGHT canvas
//   pixelart ico OUT.ico ART                each picture of the art is one image of the icon
//   pixelart png OUT.png SIZE ART           a SIZE x SIZE icon: the largest square picture whose
//                                           width divides SIZE, each pixel drawn as a block
//
// An art file holds pictures. "picture NAME" (or "picture NAME scale N", each pixel drawn as an
// N x N block) starts one; its rows follow, one character per pixel; a blank line ends it. Lines
// starting with '#' are comments. The characters name the standard 16 colours:
//
//   k black   r maroon  g green  y olive   b navy  m purple   c teal  w silver
//   K grey    R red     G lime   Y yellow  B blue  M fuchsia  C aqua  W white
//   . white (background)         _ clear (icons only: the desktop shows through)
//
// Bitmaps are written with a 40-byte info header, 4 bits per pixel and the 16-colour table,
// bottom-up rows padded to 4 bytes; icon images the same with a doubled height and an AND mask.
// PNG icons are 8-bit RGBA, clear pixels fully transparent.
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <png.h>

namespace {

constexpr int kClear = -1;

// The standard 16-colour table, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int kWhite = 15;

std::optional<int> ColourOf(char c) {
    constexpr std::string_view kLetters = "krgybmcwKRGYBMCW";
    if (auto at = kLetters.find(c); at != std::string_view::npos) return static_cast<int>(at);
    if (c == '.') return kWhite;
    if (c == '_') return kClear;
    return std::nullopt;
}

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<int> pixels; // colour index or kClear, top-down

    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Blows each pixel of the drawn rows up to a scale x scale block.
Picture Scaled(const std::string& name, const std::vector<std::string>& rows,
               const std::vector<std::vector<int>>& colours, int scale) {
    Picture picture{name,
                    static_cast<int>(rows.front().size()) * scale,
                    static_cast<int>(rows.size()) * scale,
                    {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(colours[y / scale][x / scale]);
    return picture;
}

std::vector<Picture> ReadArt(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path, "cannot be read");
    std::vector<Picture> pictures;
    std::string name;
    int scale = 1;
    std::vector<std::string> rows;
    std::vector<std::vector<int>> colours;
    auto finish = [&](const std::string& where) {
        if (name.empty()) return;
        if (rows.empty()) Fail(where, "picture " + name + " has no rows");
        pictures.push_back(Scaled(name, rows, colours, scale));
        name.clear();
        rows.clear();
        colours.clear();
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('#')) continue;
        if (line.empty()) {
            finish(where);
            continue;
        }
        if (line.starts_with("picture ")) {
            finish(where);
            std::istringstream words(line.substr(8));
            std::string keyword, factor;
            words >> name >> keyword >> factor;
            scale = 1;
            if (keyword == "scale")
                std::from_chars(factor.data(), factor.data() + factor.size(), scale);
            if (name.empty() || (!keyword.empty() && keyword != "scale") || scale < 1 || scale > 64)
                Fail(where, "expected: picture NAME [scale N]");
            continue;
        }
        if (name.empty()) Fail(where, "a row outside a picture");
        if (!rows.empty() && line.size() != rows.front().size())
            Fail(where, "row of " + std::to_string(line.size()) + " pixels in a picture " +
                            std::to_string(rows.front().size()) + " wide");
        std::vector<int> row;
        for (char c : line) {
            auto colour = ColourOf(c);
            if (!colour) Fail(where, std::string("unknown colour character '") + c + "'");
            row.push_back(*colour);
        }
        rows.push_back(line);
        colours.push_back(std::move(row));
    }
    finish(path + ": end");
    if (pictures.empty()) Fail(path, "holds no picture");
    return pictures;
}

// --- Writing -----------------------------------------------------------------------------------

class Bytes {
  public:
    void U8(unsigned v) { data_.push_back(static_cast<char>(v & 0xFF)); }
    void U16(unsigned v) { U8(v), U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    void Append(const Bytes& other) { data_ += other.data_; }
    std::size_t Size() const { return data_.size(); }
    const std::string& Data() const { return data_; }

  private:
    std::string data_;
};

int Stride(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The 40-byte info header and the colour table, for 4 bits per pixel.
void WriteInfoHeaderAndPalette(Bytes& out, int width, int storedHeight, std::uint32_t imageSize) {
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(storedHeight));
    out.U16(1); // planes
    out.U16(4); // bits per pixel
    out.U32(0); // uncompressed
    out.U32(imageSize);
    out.U32(0), out.U32(0);  // resolution
    out.U32(16), out.U32(0); // colours used, important
    for (std::uint32_t rgb : kPalette)
        out.U32(rgb); // blue, green, red, 0 in memory order
}

// Colour rows, bottom-up, two pixels a byte (left one in the high nibble); clear pixels are black.
void WriteColourRows(Bytes& out, const Picture& picture) {
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < picture.width; x += 2) {
            auto index = [&](int px) {
                if (px >= picture.width) return 0;
                int c = picture.At(px, y);
                return c == kClear ? 0 : c;
            };
            row.U8(static_cast<unsigned>(index(x) << 4 | index(x + 1)));
        }
        while (static_cast<int>(row.Size()) < Stride(picture.width, 4))
            row.U8(0);
        out.Append(row);
    }
}

// The AND mask, bottom-up, one bit a pixel: set where the picture is clear.
void WriteMaskRows(Bytes& out, const Picture& picture) {
    for (int y = picture.height - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < picture.width; x += 8) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8 && x + bit < picture.width; ++bit)
                if (picture.At(x + bit, y) == kClear) bits |= 0x80u >> bit;
            row.U8(bits);
        }
        while (static_cast<int>(row.Size()) < Stride(picture.width, 1))
            row.U8(0);
        out.Append(row);
    }
}

Picture Canvas(const std::vector<Picture>& pictures, int width, int height) {
    Picture canvas{"canvas", width, height,
                   std::vector<int>(static_cast<std::size_t>(width) * height, kWhite)};
    int left = 0;
    for (const Picture& picture : pictures) {
        if (left + picture.width > width || picture.height > height)
            Fail(picture.name, "does not fit on the " + std::to_string(width) + " x " +
                                   std::to_string(height) + " canvas");
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                int c = picture.At(x, y);
                if (c == kClear) Fail(picture.name, "clear pixels belong in icons only");
                canvas.pixels[static_cast<std::size_t>(y) * width + left + x] = c;
            }
        left += picture.width;
    }
    return canvas;
}

Bytes BitmapFile(const Picture& canvas) {
    Bytes dib;
    const auto imageSize = static_cast<std::uint32_t>(Stride(canvas.width, 4) * canvas.height);
    WriteInfoHeaderAndPalette(dib, canvas.width, canvas.height, imageSize);
    WriteColourRows(dib, canvas);
    Bytes file;
    file.U8('B'), file.U8('M');
    file.U32(static_cast<std::uint32_t>(14 + dib.Size()));
    file.U32(0); // reserved
    file.U32(14 + 40 + 16 * 4);
    file.Append(dib);
    return file;
}

Bytes IconFile(const std::vector<Picture>& pictures) {
    std::vector<Bytes> images;
    for (const Picture& picture : pictures) {
        if (picture.width != picture.height || picture.width > 255)
            Fail(picture.name, "icon images are square, at most 255 pixels");
        Bytes image;
        const auto size = static_cast<std::uint32_t>(
            (Stride(picture.width, 4) + Stride(picture.width, 1)) * picture.height);
        WriteInfoHeaderAndPalette(image, picture.width, picture.height * 2, size);
        WriteColourRows(image, picture);
        WriteMaskRows(image, picture);
        images.push_back(std::move(image));
    }
    Bytes file;
    file.U16(0), file.U16(1), file.U16(static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.U8(static_cast<unsigned>(pictures[i].width));
        file.U8(static_cast<unsigned>(pictures[i].height));
        file.U8(16), file.U8(0);  // colours, reserved
        file.U16(1), file.U16(4); // planes, bits per pixel
        file.U32(static_cast<std::uint32_t>(images[i].Size()));
        file.U32(offset);
        offset += static_cast<std::uint32_t>(images[i].Size());
    }
    for (const Bytes& image : images)
        file.Append(image);
    return file;
}

// The picture a SIZE x SIZE icon is drawn from, and how many times it is blown up.
std::pair<const Picture*, int> IconSource(const std::vector<Picture>& pictures, int size) {
    const Picture* best = nullptr;
    for (const Picture& picture : pictures)
        if (picture.width == picture.height && size % picture.width == 0 &&
            (!best || picture.width > best->width))
            best = &picture;
    if (!best) Fail(std::to_string(size), "no square picture of the art divides this size");
    return {best, size / best->width};
}

// The icon's pixels, 4 bytes each (red, green, blue, alpha), top-down.
std::vector<png_byte> RgbaPixels(const Picture& picture, int factor) {
    std::vector<png_byte> pixels;
    for (int y = 0; y < picture.height * factor; ++y)
        for (int x = 0; x < picture.width * factor; ++x) {
            const int c = picture.At(x / factor, y / factor);
            const std::uint32_t rgb = c == kClear ? 0 : kPalette[static_cast<std::size_t>(c)];
            pixels.insert(pixels.end(),
                          {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb),
                           static_cast<png_byte>(c == kClear ? 0 : 255)});
        }
    return pixels;
}

void WritePng(const std::string& path, const std::vector<Picture>& pictures, int size) {
    const auto [picture, factor] = IconSource(pictures, size);
    const std::vector<png_byte> pixels = RgbaPixels(*picture, factor);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        Fail(path, std::string("cannot be written: ") + image.message);
}

void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.Data().data(), static_cast<std::streamsize>(bytes.Size()));
    if (!out) Fail(path, "cannot be written");
}

int Number(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > 4096)
        Fail(text, "not a size");
    return value;
}

int Usage() {
    std::cerr << "usage: pixelart bmp OUT.bmp WIDTH HEIGHT ART\n"
                 "       pixelart ico OUT.ico ART\n"
                 "       pixelart png OUT.png SIZE ART\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 5 && args[0] == "bmp") {
            Write(args[1], BitmapFile(Canvas(ReadArt(args[4]), Number(args[2]), Number(args[3]))));
        } else if (args.size() == 3 && args[0] == "ico") {
            Write(args[1], IconFile(ReadArt(args[2])));
        } else if (args.size() == 4 && args[0] == "png") {
            WritePng(args[1], ReadArt(args[3]), Number(args[2]));
        } else {
            return Usage();
        }
    } catch (const std::exception& error) {
        std::cerr << "pixelart: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
