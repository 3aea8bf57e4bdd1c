// The module's resources: the compiled resource file (.res) embedded in the executable, read
// once into an index of entries. The API calls (FindResourceW, LoadResource, LoadStringW, ...)
// work over this index; platform code can use it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"
#include "resources/byte_reader.h"

namespace zk::res {

// A resource's type or name as its entry's header holds it: its text stays in the resource file's
// bytes (the index copies none).
using ResourceId = NameOrOrdinalBytes;

} // namespace zk::res

// One resource of the module: what HRSRC points to.
struct ZkResourceEntry {
    zk::res::ResourceId type;
    zk::res::ResourceId name;
    std::uint16_t language = 0;
    std::span<const std::uint8_t> data;
};

// The module: what HINSTANCE and HMODULE point to.
struct ZkModule {
    std::vector<ZkResourceEntry> entries;
};

namespace zk::res {

// Reads the entries of a .res file. An entry whose header is malformed or whose data would lie
// beyond the end is skipped; reading stops at the first entry whose size cannot be trusted.
ZkModule ParseResourceFile(std::span<const std::uint8_t> bytes);

// The program's module, over the resource data embedded in the executable (empty when the
// executable embeds none).
ZkModule& ProgramModule();

// A type or name as the API passes it: MAKEINTRESOURCEW(n), or a text compared without regard
// to case.
bool Matches(const ResourceId& stored, LPCWSTR wanted);

const ZkResourceEntry* Find(const ZkModule& module, LPCWSTR name, LPCWSTR type);

// The data of a resource, or nothing when the module has no such resource.
std::optional<std::span<const std::uint8_t>> FindData(const ZkModule& module, LPCWSTR name,
                                                      LPCWSTR type);

// The data of the program's resource that contains the byte at p, from p to the end of that
// resource: how the dialog manager learns how far a DLGTEMPLATE pointer may be read. Nothing
// when p lies in no resource of the program's module.
std::optional<std::span<const std::uint8_t>> ResourceSpanContaining(const void* p);

} // namespace zk::res
