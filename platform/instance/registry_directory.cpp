#include "instance/registry_directory.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace zk::instance {

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// A directory that this user owns and that nobody else may write into (so nobody else can swap
// what lies inside it).
bool IsOwnUnsharedDirectory(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string RegistryDirectoryPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime) && IsOwnUnsharedDirectory(runtime))
        return std::string(runtime) + "/zelkor";
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = IsAbsolute(temporary) ? temporary : "/tmp";
    return base + "/zelkor-" + std::to_string(geteuid());
}

// The directory exists as a real directory of this user, readable, writable and searchable by
// this user alone. It is opened without following a link and checked through the open handle.
bool IsPrivateDirectory(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
                    (info.st_mode & 0777) == 0700;
    close(fd);
    return ok;
}

// FNV-1a over the code units: a short, stable name for a class, a title and a place.
std::uint64_t NameHash(std::u16string_view className, std::u16string_view title,
                       std::string_view place) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    const auto mixText = [&mix](std::u16string_view text) {
        for (char16_t unit : text) {
            mix(static_cast<std::uint8_t>(unit & 0xFF));
            mix(static_cast<std::uint8_t>(unit >> 8));
        }
    };
    mixText(className);
    mix(0);
    mix(0); // a separator no text holds, so "ab" + "c" differs from "a" + "bc"
    mixText(title);
    if (!place.empty()) { // the name of a window with no place stays as it was
        mix(0);
        mix(0);
        for (char byte : place)
            mix(static_cast<std::uint8_t>(byte));
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

} // namespace

std::optional<std::string> RegistryDirectory() {
    const std::string path = RegistryDirectoryPath();
    // Made with owner-only permissions; one that already exists must prove itself ours.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateDirectory(path)) return std::nullopt;
    return path;
}

std::optional<std::string> SocketPath(const std::string& directory, std::u16string_view className,
                                      std::u16string_view title, std::string_view place) {
    std::string path = directory + "/window-" + Hex(NameHash(className, title, place));
    if (path.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    return path;
}

} // namespace zk::instance
