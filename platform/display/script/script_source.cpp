#include "display/script/script_source.h"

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

bool ScriptSource::ReadLine(std::string& line) {
    line.clear();
    bool any = false;
    while (begin_ < end_ || Refill()) {
        any = true;
        const char* from = buffer_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
        if (newline != nullptr) {
            line.append(from, newline);
            begin_ = static_cast<std::size_t>(newline - buffer_.data()) + 1;
            return true;
        }
        line.append(from, end_ - begin_);
        begin_ = end_;
    }
    return any;
}

// Reads the next part of the script into the buffer; false at its end or when reading fails.
bool ScriptSource::Refill() {
    if (fd_ < 0 || readError_) return false;
    ssize_t size = 0;
    do {
        size = read(fd_, buffer_.data(), buffer_.size());
    } while (size < 0 && errno == EINTR);
    if (size < 0) readError_ = std::strerror(errno);
    if (size <= 0) return false;
    begin_ = 0;
    end_ = static_cast<std::size_t>(size);
    return true;
}

bool ScriptText::ReadLine(std::string& line) {
    if (rest_.empty()) return false;
    const std::size_t newline = rest_.find('\n');
    line.assign(rest_.substr(0, newline));
    rest_.remove_prefix(newline == std::string_view::npos ? rest_.size() : newline + 1);
    return true;
}

} // namespace zk::script
