// Compares two PNG images by their pixels: png_compare EXPECTED ACTUAL exits 0 when both have
// the same size and the same RGB pixels, 1 when they differ (saying how), 2 when one cannot be
// read.
#include <png.h>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The decoded pixels, three bytes per pixel, row after row with no padding between rows.
struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgb;
};

// Returns nothing if the header or the pixel data cannot be read.
std::optional<Picture> Read(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return std::nullopt;
    // Asks libpng to convert whatever the file holds into 8-bit RGB; this must be set before
    // PNG_IMAGE_SIZE, which sizes the buffer by format.
    image.format = PNG_FORMAT_RGB;
    Picture picture{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 asks for the minimal stride, which the loop in main relies on when it
    // steps three bytes per pixel.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_compare EXPECTED ACTUAL\n");
        return 2;
    }
    const auto expected = Read(argv[1]);
    const auto actual = Read(argv[2]);
    // The expected file is checked first, so it is the one reported when both are unreadable.
    for (const auto& [picture, path] : {std::pair{&expected, argv[1]}, std::pair{&actual, argv[2]}})
        if (!*picture) {
            std::fprintf(stderr, "%s: cannot be read as a PNG image\n", path);
            return 2;
        }
    // Sizes are compared first, so the byte loop can index both buffers the same way.
    if (expected->width != actual->width || expected->height != actual->height) {
        std::fprintf(stderr, "%s is %ux%u, expected %ux%u\n", argv[2], actual->width,
                     actual->height, expected->width, expected->height);
        return 1;
    }
    std::size_t differing = 0, first = 0;
    // first records the index of the first differing pixel; with width 10, pixel 23 is reported at
    // (3, 2).
    for (std::size_t i = 0; i < expected->rgb.size(); i += 3)
        if (expected->rgb[i] != actual->rgb[i] || expected->rgb[i + 1] != actual->rgb[i + 1] ||
            expected->rgb[i + 2] != actual->rgb[i + 2])
            if (differing++ == 0) first = i / 3;
    if (differing == 0) return 0;
    std::fprintf(stderr, "%s differs from %s in %zu pixels, the first at (%zu, %zu)\n", argv[2],
                 argv[1], differing, first % expected->width, first / expected->width);
    return 1;
}
