// Screenshots: the composed frame written as a PNG image.
//
// A screenshot goes only to a new name or over a regular file the user may write; anything else
// standing at the name (a device, a FIFO, a socket, a directory, a symbolic link, a read-only
// file) is refused and left as it is. The image goes first into a fresh temporary file beside the
// target (created exclusively, so no existing file or link is ever written through) and is renamed
// over the target only once it is complete: a failed write leaves no half image and no stray
// temporary file behind.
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

// What stands at a name, for a refusal: "a FIFO".
const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// Why a screenshot may not replace what stands at `path`; nothing for a new name or a regular
// file this user may write. A read-only file is refused even where the user could override its
// mode (root): its mode says it is not to be replaced.
std::optional<std::string> RefusedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt; // a new name (a missing folder fails later)
        return SystemError("cannot write " + path, errno);
    }
    if (S_ISDIR(info.st_mode)) return SystemError("cannot write " + path, EISDIR);
    if (!S_ISREG(info.st_mode))
        return "cannot write " + path + ": " + KindOf(info.st_mode) + ", not a regular file";
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0)
        return "cannot write " + path + ": the file is read-only";
    return std::nullopt;
}

} // namespace

std::optional<std::string> SaveScreenshot(const std::string& path) {
    if (path.empty()) return "no file name";
    if (auto refused = RefusedTarget(path)) return refused;
    const gdi::Framebuffer& frame = Compose().frame;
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
