/*
 * A streambuf over a raw descriptor that refills its 64 KiB buffer with read() at each underflow
 * and records why opening or reading failed, so a failure can be told from the end.
 */
#include "display/headless/script_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zk::script {

ScriptSource::ScriptSource(const std::string& path) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        openError_ = std::strerror(errno);
        return;
    }
    ownsFd_ = true;
}

ScriptSource::~ScriptSource() {
    if (ownsFd_) close(fd_);
}

ScriptSource::int_type ScriptSource::underflow() {
    if (fd_ < 0 || readError_) return traits_type::eof();
    ssize_t size = 0;
    do {
        size = read(fd_, buffer_.data(), buffer_.size());
    } while (size < 0 && errno == EINTR);
    if (size < 0) readError_ = std::strerror(errno);
    // Zero is end of file and a negative size a failure just recorded; both end the stream, and
    // readError_ stops later calls from reading again.
    if (size <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + size);
    return traits_type::to_int_type(buffer_[0]);
}

} // namespace zk::script
