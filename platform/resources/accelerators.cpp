/*
 * Parses accelerator resource bytes into entries, finds which command a key message triggers, and
 * gives out table handles. LoadAcceleratorsW finds the resource, parses it once and keeps the
 * table for the rest of the run.
 */
#include "resources/accelerators.h"

#include <map>

#include "resources/byte_reader.h"
#include "resources/module.h"

namespace zk::res {

namespace {

constexpr std::uint16_t kLastEntry = 0x80;

bool ModifiersMatch(const Accelerator& entry, Modifiers down) {
    return ((entry.flags & FCONTROL) != 0) == down.control &&
           ((entry.flags & FSHIFT) != 0) == down.shift &&
           ((entry.flags & kAccelAlt) != 0) == down.alt;
}

} // namespace

std::optional<std::vector<Accelerator>> ParseAccelerators(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    std::vector<Accelerator> table;
    for (;;) {
        // Only the padding is checked: a failed read moves nothing, so if any of the four reads
        // fails, the last one fails too. Empty or cut bytes give nothing.
        auto flags = reader.U16();
        auto key = reader.U16();
        auto command = reader.U16();
        auto padding = reader.U16();
        if (!padding) return std::nullopt;
        // The 0x7F mask drops the last-entry bit, so the stored flags hold only modifier and
        // key-kind bits.
        table.push_back({static_cast<std::uint8_t>(*flags & 0x7F), *key, *command});
        if ((*flags & kLastEntry) || reader.AtEnd()) return table;
    }
}

std::optional<std::uint16_t> AcceleratorCommand(std::span<const Accelerator> table, UINT message,
                                                WPARAM wParam, Modifiers down) {
    // Entries are tried in table order and the first match wins; character entries ignore the
    // modifiers.
    for (const Accelerator& entry : table) {
        const bool virtualKey = (entry.flags & FVIRTKEY) != 0;
        if (virtualKey && message == WM_KEYDOWN && wParam == entry.key &&
            ModifiersMatch(entry, down))
            return entry.command;
        if (!virtualKey && message == WM_CHAR && wParam == entry.key) return entry.command;
    }
    return std::nullopt;
}

} // namespace zk::res

// Tables loaded from the module are shared: loading one twice gives the same handle, and it lives
// as long as the program.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName) {
    // Keyed by resource entry. std::map nodes never move, so a handle already given out stays
    // valid as more tables load. A table that fails to parse is not kept, so it is parsed again on
    // the next call.
    static std::map<const ZkResourceEntry*, ZkAccelTable> loaded;
    if (instance == nullptr) return nullptr;
    const ZkResourceEntry* entry = zk::res::Find(*instance, tableName, RT_ACCELERATOR);
    if (entry == nullptr) return nullptr;
    if (auto it = loaded.find(entry); it != loaded.end()) return &it->second;
    auto table = zk::res::ParseAccelerators(entry->data);
    if (!table) return nullptr;
    return &loaded.emplace(entry, ZkAccelTable{std::move(*table)}).first->second;
}
