// Output that cannot be written (a full disk, a closed file) is an error, never lost in silence.
// Written with plain write(2): no C++ stream, so a run sets up neither streams nor their locale.
#pragma once

#include <string>
#include <string_view>

namespace zk::script {

// Writes all of `text` to the file descriptor `fd` (a write cut short goes on); false when that
// fails, with errno telling why.
bool WriteAll(int fd, std::string_view text);

// Writes `text` to `out`; when that fails, says so on `err` as the standard tools do ("zelkor:
// write error: No space left on device") and gives false.
bool WriteOrReport(int out, std::string_view text, int err);

// `text` as it may reach a terminal: a control character (a NUL, an escape that would steer the
// terminal, a C1 control) and a byte that is not part of UTF-8 are shown as \xHH, byte by byte;
// everything else is kept. Script lines and command-line words are shown this way.
std::string VisibleText(std::string_view text);

} // namespace zk::script
