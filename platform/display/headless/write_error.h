// Output that cannot be written (a full disk, a closed file) is an error, never lost in silence.
#pragma once

#include <iosfwd>
#include <string_view>

namespace zk::script {

// Writes `text` to `out` and flushes it; when that fails, says so on `err` as the standard tools
// do ("zelkor: write error: No space left on device") and gives false.
bool WriteOrReport(std::ostream& out, std::string_view text, std::ostream& err);

} // namespace zk::script
