// String tables: strings are stored sixteen to a block, block n holding the strings 16(n-1) to
// 16(n-1)+15, each as a length followed by that many UTF-16 units (no terminator). An empty
// slot (length 0) is a string that does not exist.
#pragma once

#include <optional>
#include <string_view>

#include "resources/module.h"

namespace zk::res {

// The text of string `id` inside the module's resource data, or nothing when it is absent or
// its block is malformed.
std::optional<std::u16string_view> FindString(const ZkModule& module, unsigned id);

} // namespace zk::res
