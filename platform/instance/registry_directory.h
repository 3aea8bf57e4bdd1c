// Where the per-user instance registry lives, and the socket address of one published window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zk::instance {

// The registry's directory, created when missing: "zelkor" in $XDG_RUNTIME_DIR when that is an
// absolute path to a directory of this user that nobody else may write, otherwise "zelkor-UID" in
// the temporary directory ($TMPDIR when absolute, else /tmp). The directory must be a real
// directory (not a link) owned by this user with no permissions for anyone else; nothing is given
// when it is not, or cannot be made.
std::optional<std::string> RegistryDirectory();

// The socket path under which a window of this class and title, shown on `place`, is published
// in `directory`; nothing when the path would not fit a socket address.
std::optional<std::string> SocketPath(const std::string& directory, std::u16string_view className,
                                      std::u16string_view title, std::string_view place = {});

} // namespace zk::instance
