// Accelerator tables: 8-byte entries of flags, key, command and padding; the last entry's flags
// carry 0x80. A virtual-key entry matches a key press with exactly its modifiers (Ctrl, Shift,
// Alt); a character entry matches a typed character.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/api.h"

namespace zk::res {

struct Accelerator {
    std::uint8_t flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, kAccelAlt
    std::uint16_t key = 0;
    std::uint16_t command = 0;
};

inline constexpr std::uint8_t kAccelAlt = 0x10;

// Gives nothing when the bytes hold no entry or are cut inside one.
std::optional<std::vector<Accelerator>> ParseAccelerators(std::span<const std::uint8_t> bytes);

// Which modifier keys are down.
struct Modifiers {
    bool control = false;
    bool shift = false;
    bool alt = false;
};

// The command a message triggers under the table: WM_KEYDOWN against virtual-key entries,
// WM_CHAR against character entries. Nothing for any other message.
std::optional<std::uint16_t> AcceleratorCommand(std::span<const Accelerator> table, UINT message,
                                                WPARAM wParam, Modifiers down);

} // namespace zk::res

// What HACCEL points to.
struct ZkAccelTable {
    std::vector<zk::res::Accelerator> entries;
};
