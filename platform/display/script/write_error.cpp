#include "display/script/write_error.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zk::script {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteOrReport(int out, std::string_view text, int err) {
    errno = 0; // so that the reason read below is this write's own
    if (WriteAll(out, text)) return true;
    const int error = errno;
    std::string message = "zelkor: write error";
    if (error != 0) message += std::string(": ") + std::strerror(error);
    message += '\n';
    WriteAll(err, message);
    return false;
}

} // namespace zk::script
