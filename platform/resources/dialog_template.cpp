#include "resources/dialog_template.h"

namespace zk::res {

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
    (void)bytes;
    return std::nullopt; // being written
}

} // namespace zk::res
