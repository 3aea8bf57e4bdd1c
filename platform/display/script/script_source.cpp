/*
 * Gives a script to the driver line by line. ScriptLines::ReadLine joins the parts that a source
 * hands out through NextPart into lines, carrying the leftover of each part in rest_ from call to
 * call. ScriptSource supplies those parts from a file descriptor, one buffer at a time, and
 * records why opening or reading failed. ScriptText hands out its whole text as a single part.
 */
#include "display/script/script_source.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zk::script {

ScriptLines::Read ScriptLines::ReadLine(std::string& line) {
    line.clear();
    bool any = false;
    // rest_ is refilled only once it is empty, so a line that spans several parts is appended
    // piece by piece; an empty part from NextPart ends the loop.
    while (!rest_.empty() || !(rest_ = NextPart()).empty()) {
        any = true;
        const std::size_t newline = rest_.find('\n');
        const std::size_t length = std::min(newline, rest_.size());
        // The check comes before the append, and line.size() never exceeds kMaxLineBytes, so the
        // subtraction cannot wrap. For example, with 1048570 bytes gathered, 10 more without a
        // '\n' give 10 > 6, so the result is TooLong.
        if (length > kMaxLineBytes - line.size()) return Read::TooLong;
        line.append(rest_.substr(0, length));
        // Skips the '\n' as well; when the part has none, length equals its size and the whole
        // part is taken.
        rest_.remove_prefix(newline == std::string_view::npos ? length : length + 1);
        if (newline != std::string_view::npos) return Read::Line;
    }
    // A last line with no '\n' is still a Line. Only a call that finds no bytes at all gives End,
    // as the call after a script's final '\n' does.
    return any ? Read::Line : Read::End;
}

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

namespace {

// Waits until `fd`, opened non-blocking by whoever handed it over (a standard input shared with a
// program that set O_NONBLOCK), has something to read; false when waiting fails.
bool WaitForData(int fd) {
    pollfd wait{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&wait, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready >= 0;
}

} // namespace

std::string_view ScriptSource::NextPart() {
    // Once a read has failed, no further read is made: every later call reports the end.
    if (fd_ < 0 || readError_) return {};
    ssize_t size = 0;
    for (;;) {
        size = read(fd_, buffer_.data(), buffer_.size());
        if (size >= 0) break;
        if (errno == EINTR) continue;
        // A descriptor that is non-blocking reports EAGAIN when it is merely empty; waiting here
        // stops that from being taken as the end of the script.
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitForData(fd_)) continue;
        break;
    }
    // The reason is kept for ReadError; the empty part then ends the script for ReadLine.
    if (size < 0) readError_ = std::strerror(errno);
    if (size <= 0) return {};
    return {buffer_.data(), static_cast<std::size_t>(size)};
}

} // namespace zk::script
