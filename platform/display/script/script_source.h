// Where a script's lines come from: a file, standard input, or text in memory (the page's script).
// Every source is split into lines by the same reader, byte for byte: a NUL, a carriage return or
// bytes that are not UTF-8 reach the driver as they are, wherever the script came from, and a line
// longer than kMaxLineBytes is refused rather than gathered without end.
//
// A file is read with plain read(2), unlike a file stream: it tells a script that could not be
// read (a directory, a device that fails) from one that has ended, so that the run ends with an
// error rather than as an empty script that held, and a script run sets up no C++ stream, nor the
// locale that every stream carries.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zk::script {

// A script's lines, one at a time.
class ScriptLines {
  public:
    // The longest line a script may hold, in bytes, without its '\n': a paste of the longest text
    // a field keeps, written out in any script characters, fits many times over.
    static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

    enum class Read {
        Line,    // `line` holds the next line (a last line with no '\n' counts)
        End,     // the script has ended
        TooLong, // the next line is longer than kMaxLineBytes; nothing after it is read
    };

    virtual ~ScriptLines() = default;
    // The next line, without its '\n', into `line`.
    Read ReadLine(std::string& line);

  protected:
    // The next part of the script, valid until the next call; empty at its end (or when reading
    // fails).
    virtual std::string_view NextPart() = 0;

  private:
    std::string_view rest_; // the part given but not yet taken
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

    // Why the script could not be opened, or why reading it stopped before its end ("Is a
    // directory", "Input/output error"); nothing when neither happened.
    std::optional<std::string> OpenError() const { return openError_; }
    std::optional<std::string> ReadError() const { return readError_; }

  protected:
    std::string_view NextPart() override;

  private:
    int fd_ = -1;
    bool ownsFd_ = false;
    std::optional<std::string> openError_;
    std::optional<std::string> readError_;
    // Left uninitialised: read() fills what is used.
    std::array<char, kReadSize> buffer_;
};

// A script held in memory: all of its bytes, NULs included.
class ScriptText final : public ScriptLines {
  public:
    explicit ScriptText(std::string_view text) : text_(text) {}

  protected:
    std::string_view NextPart() override { return std::exchange(text_, {}); }

  private:
    std::string_view text_;
};

} // namespace zk::script
