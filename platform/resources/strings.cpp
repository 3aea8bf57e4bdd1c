#include "resources/strings.h"

#include <algorithm>

namespace zk::res {

namespace {

constexpr unsigned kStringsPerBlock = 16;

// The string's place in its block: the offset of its first unit and its length.
struct StringSlot {
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<StringSlot> FindSlot(std::span<const std::uint8_t> block, unsigned index) {
    ByteReader reader(block);
    for (unsigned i = 0;; ++i) {
        auto length = reader.U16();
        if (!length) return std::nullopt;
        const std::size_t offset = reader.Offset();
        if (!reader.Skip(std::size_t{*length} * 2)) return std::nullopt;
        if (i == index) return StringSlot{offset, *length};
    }
}

} // namespace

std::optional<std::u16string_view> FindString(const ZkModule& module, unsigned id) {
    const unsigned blockId = id / kStringsPerBlock + 1;
    if (blockId > 0xFFFF) return std::nullopt;
    auto block = FindData(module, MAKEINTRESOURCEW(blockId), RT_STRING);
    if (!block) return std::nullopt;
    auto slot = FindSlot(*block, id % kStringsPerBlock);
    if (!slot || slot->length == 0) return std::nullopt;
    const std::uint8_t* first = block->data() + slot->offset;
    // Resource data is 4-byte aligned, so its UTF-16 units can be read in place.
    if (reinterpret_cast<std::uintptr_t>(first) % alignof(char16_t) != 0) return std::nullopt;
    return std::u16string_view(reinterpret_cast<const char16_t*>(first), slot->length);
}

} // namespace zk::res

// Copies at most maxCount - 1 units and a terminator and gives the number copied. With maxCount
// 0 the buffer receives a read-only pointer to the string in the resource data, and the string's
// full length is given. 0 when the string does not exist.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int maxCount) {
    if (instance == nullptr || buffer == nullptr || maxCount < 0) return 0;
    auto text = zk::res::FindString(*instance, id);
    if (maxCount == 0) {
        if (!text) return 0;
        *reinterpret_cast<const WCHAR**>(buffer) = text->data();
        return static_cast<int>(text->size());
    }
    const std::size_t count =
        text ? std::min(text->size(), static_cast<std::size_t>(maxCount) - 1) : 0;
    if (text) std::copy_n(text->data(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}
