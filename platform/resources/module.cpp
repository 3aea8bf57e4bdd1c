/*
 * Indexes a compiled resource file and serves the Windows resource calls from that index.
 * ParseResourceFile walks the entries twice through EachEntry, once to count and once to decode
 * each header, and keeps spans into the given bytes rather than copies, so those bytes must
 * outlive the module. ProgramModule builds the index over the linked-in data on its first call and
 * keeps it; the API functions treat module handles as ZkModule pointers and resource handles as
 * entry pointers.
 */
#include "resources/module.h"

#include <algorithm>
#include <functional>

// The embedded resource data, generated from the executable's resource script. Weak, so that a
// binary without resources (a benchmark, a test of pure functions) links and sees an empty module.
extern "C" {
__attribute__((weak)) extern const unsigned char zk_resource_data[];
__attribute__((weak)) extern const std::size_t zk_resource_size;
}

namespace zk::res {

namespace {

constexpr std::size_t kEntryPrefixSize = 8; // data size, header size

std::optional<ZkResourceEntry> ReadEntryHeader(std::span<const std::uint8_t> header) {
    ByteReader reader(header);
    // EachEntry has already checked the data and header sizes held in these first 8 bytes.
    reader.Skip(kEntryPrefixSize);
    auto type = reader.NameOrOrdBytes();
    auto name = type ? reader.NameOrOrdBytes() : std::nullopt;
    if (!name || !reader.Align(4)) return std::nullopt;
    auto dataVersion = reader.U32();
    auto memoryFlags = reader.U16();
    auto language = reader.U16();
    if (!dataVersion || !memoryFlags || !language) return std::nullopt;
    return ZkResourceEntry{*type, *name, *language, {}};
}

bool IsNullEntry(const ZkResourceEntry& entry) {
    // Entries with ordinal 0 as both type and name and no data are dropped from the index.
    return entry.type.ordinal == 0 && entry.name.ordinal == 0 && entry.data.empty();
}

char16_t Upper(char16_t c) {
    // Only ASCII letters fold: 'q' becomes 'Q', while other units compare exactly.
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool EqualIgnoringCase(std::span<const std::uint8_t> stored, std::u16string_view wanted) {
    // Stored text holds two bytes per unit, so a four-unit name needs exactly 8 bytes.
    if (stored.size() != 2 * wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (Upper(static_cast<char16_t>(U16At(stored.data() + 2 * i))) != Upper(wanted[i]))
            return false;
    return true;
}

// Calls visit(header, data) for each entry in file order, up to the first entry whose sizes
// cannot be trusted (nor anything after them).
template <typename Visit> void EachEntry(std::span<const std::uint8_t> bytes, Visit visit) {
    std::size_t offset = 0;
    while (bytes.size() - offset >= kEntryPrefixSize) {
        ByteReader prefix(bytes.subspan(offset));
        const std::size_t dataSize = *prefix.U32();
        const std::size_t headerSize = *prefix.U32();
        const std::size_t remaining = bytes.size() - offset;
        // headerSize is checked against remaining first so that remaining - headerSize cannot
        // wrap; with 40 bytes left, a 32-byte header and 12 bytes of data stop the walk.
        if (headerSize < kEntryPrefixSize || headerSize > remaining ||
            dataSize > remaining - headerSize)
            return;
        visit(bytes.subspan(offset, headerSize), bytes.subspan(offset + headerSize, dataSize));
        const std::size_t next = offset + headerSize + dataSize;
        // Entries start on 4-byte boundaries: an end at 45 moves to 48, one at 48 stays; clamping
        // to the size keeps the loop's subtraction from wrapping.
        offset = std::min(bytes.size(), next + (4 - next % 4) % 4);
    }
}

} // namespace

// Two walks over the sizes: the index is allocated once, at its size.
ZkModule ParseResourceFile(std::span<const std::uint8_t> bytes) {
    std::size_t count = 0;
    EachEntry(bytes, [&](auto, auto) { ++count; });
    ZkModule module;
    // Entries later skipped for a bad header or as null entries leave the reservation larger than
    // needed.
    module.entries.reserve(count);
    EachEntry(bytes, [&](std::span<const std::uint8_t> header, std::span<const std::uint8_t> data) {
        auto entry = ReadEntryHeader(header);
        if (!entry) return;
        entry->data = data;
        if (!IsNullEntry(*entry)) module.entries.push_back(*entry);
    });
    return module;
}

ZkModule& ProgramModule() {
    static ZkModule module = [] {
        // An absent weak symbol has a null address, which gives an empty module.
        if (zk_resource_data == nullptr || &zk_resource_size == nullptr) return ZkModule{};
        return ParseResourceFile({zk_resource_data, zk_resource_size});
    }();
    return module;
}

bool Matches(const ResourceId& stored, LPCWSTR wanted) {
    if (wanted == nullptr) return false;
    if (IS_INTRESOURCE(wanted))
        return stored.ordinal ==
               static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(wanted));
    // A numbered stored id never equals a text.
    if (stored.ordinal) return false;
    return EqualIgnoringCase(stored.text, std::u16string_view(wanted));
}

const ZkResourceEntry* Find(const ZkModule& module, LPCWSTR name, LPCWSTR type) {
    for (const auto& entry : module.entries)
        if (Matches(entry.type, type) && Matches(entry.name, name)) return &entry;
    return nullptr;
}

std::optional<std::span<const std::uint8_t>> FindData(const ZkModule& module, LPCWSTR name,
                                                      LPCWSTR type) {
    const ZkResourceEntry* entry = Find(module, name, type);
    if (!entry) return std::nullopt;
    return entry->data;
}

std::optional<std::span<const std::uint8_t>> ResourceSpanContaining(const void* p) {
    const auto* byte = static_cast<const std::uint8_t*>(p);
    // std::less orders pointers into unrelated entries, where the built-in comparison is
    // unspecified.
    const std::less<const std::uint8_t*> before;
    for (const auto& entry : ProgramModule().entries) {
        const std::uint8_t* begin = entry.data.data();
        const std::uint8_t* end = begin + entry.data.size();
        if (!before(byte, begin) && before(byte, end))
            return entry.data.subspan(static_cast<std::size_t>(byte - begin));
    }
    return std::nullopt;
}

} // namespace zk::res

// --- The API over the program's module ------------------------------------------------------

using zk::res::ProgramModule;

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    return moduleName == nullptr ? &ProgramModule() : nullptr;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    if (module == nullptr) return nullptr;
    return const_cast<ZkResourceEntry*>(zk::res::Find(*module, name, type));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (module == nullptr || resource == nullptr) return nullptr;
    // The handle is the data pointer itself, which LockResource hands back unchanged.
    return resource->data.data();
}

LPVOID LockResource(HGLOBAL resource) {
    return const_cast<void*>(resource);
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    if (module == nullptr || resource == nullptr) return 0;
    return static_cast<DWORD>(resource->data.size());
}
