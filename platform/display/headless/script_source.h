// Where a script's lines come from: a file, or standard input. Unlike a file stream, it tells a
// script that could not be read (a directory, a device that fails) from one that has ended, so
// that the run ends with an error rather than as an empty script that held.
#pragma once

#include <array>
#include <optional>
#include <streambuf>
#include <string>

namespace zk::script {

class ScriptSource final : public std::streambuf {
  public:
    // Opens `path` ("-": standard input, which is then read but not closed); `OpenError` tells
    // whether that failed.
    explicit ScriptSource(const std::string& path);
    ~ScriptSource() override;
    ScriptSource(const ScriptSource&) = delete;
    ScriptSource& operator=(const ScriptSource&) = delete;

    // Why the script could not be opened, or why reading it stopped before its end ("Is a
    // directory", "Input/output error"); nothing when neither happened.
    std::optional<std::string> OpenError() const { return openError_; }
    std::optional<std::string> ReadError() const { return readError_; }

  protected:
    int_type underflow() override;

  private:
    int fd_ = -1;
    bool ownsFd_ = false;
    std::optional<std::string> openError_;
    std::optional<std::string> readError_;
    // Left uninitialised: read() fills what is used, and zeroing 64 KiB at every start cost a
    // twentieth of a script run and 16 page faults.
    std::array<char, 1 << 16> buffer_;
};

} // namespace zk::script
