// Screenshots: the composed frame written as a PNG image.
//
// The image goes first into a fresh temporary file beside the target (created exclusively, so no
// existing file or link is ever written through) and is renamed over the target only once it is
// complete: a failed write leaves no half image and no stray temporary file behind.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "screen/screen.h"

namespace zk::screen {

namespace {

std::vector<png_byte> RgbRows(const gdi::Framebuffer& frame) {
    std::vector<png_byte> rgb;
    rgb.reserve(frame.pixels.size() * 3);
    for (gdi::Pixel p : frame.pixels) {
        rgb.push_back(static_cast<png_byte>((p >> 16) & 0xFF));
        rgb.push_back(static_cast<png_byte>((p >> 8) & 0xFF));
        rgb.push_back(static_cast<png_byte>(p & 0xFF));
    }
    return rgb;
}

std::string SystemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Writes the image into an open file and closes it; gives the reason on failure.
std::optional<std::string> WritePng(const gdi::Framebuffer& frame, std::FILE* file) {
    const std::vector<png_byte> rgb = RgbRows(frame);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    const int error = errno;
    const std::string message = written ? "" : image.message;
    png_image_free(&image);
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return message.empty() ? std::string(std::strerror(error)) : message;
    if (!flushed || !closed) return std::string(std::strerror(flushError));
    return std::nullopt;
}

} // namespace

std::optional<std::string> SaveScreenshot(const std::string& path) {
    if (path.empty()) return "no file name";
    const gdi::Framebuffer& frame = Compose();
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return SystemError("cannot create " + path, errno);
    fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return SystemError("cannot create " + path, error);
    }
    if (auto error = WritePng(frame, file)) {
        unlink(temporary.c_str());
        return "cannot write " + path + ": " + *error;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return SystemError("cannot write " + path, error);
    }
    return std::nullopt;
}

} // namespace zk::screen
