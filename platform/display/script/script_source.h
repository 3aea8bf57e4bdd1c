// Where a script's lines come from: a file, or standard input. Unlike a file stream, it tells a
// script that could not be read (a directory, a device that fails) from one that has ended, so
// that the run ends with an error rather than as an empty script that held. It reads with plain
// read(2): a script run then sets up no C++ stream, nor the locale that every stream carries.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zk::script {

// A script's lines, one at a time.
class ScriptLines {
  public:
    virtual ~ScriptLines() = default;
    // The next line, without its '\n', into `line`; false at the end (a last line with no '\n'
    // still counts).
    virtual bool ReadLine(std::string& line) = 0;
};

class ScriptSource final : public ScriptLines {
  public:
    // Opens `path` ("-": standard input, which is then read but not closed); `OpenError` tells
    // whether that failed.
    explicit ScriptSource(const std::string& path);
    // How much it reads at a time: one page, so that the buffer, which lives on the stack of a
    // script run, keeps the frames below it on the pages next to the ones above.
    static constexpr std::size_t kReadSize = 4096;
    ~ScriptSource() override;
    ScriptSource(const ScriptSource&) = delete;
    ScriptSource& operator=(const ScriptSource&) = delete;

    bool ReadLine(std::string& line) override;

    // Why the script could not be opened, or why reading it stopped before its end ("Is a
    // directory", "Input/output error"); nothing when neither happened.
    std::optional<std::string> OpenError() const { return openError_; }
    std::optional<std::string> ReadError() const { return readError_; }

  private:
    bool Refill();

    int fd_ = -1;
    bool ownsFd_ = false;
    std::optional<std::string> openError_;
    std::optional<std::string> readError_;
    std::size_t begin_ = 0, end_ = 0; // the part of buffer_ read but not yet taken
    // Left uninitialised: read() fills what is used.
    std::array<char, kReadSize> buffer_;
};

// A script held in memory.
class ScriptText final : public ScriptLines {
  public:
    explicit ScriptText(std::string_view text) : rest_(text) {}
    bool ReadLine(std::string& line) override;

  private:
    std::string_view rest_;
};

} // namespace zk::script
