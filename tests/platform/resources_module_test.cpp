// The module's index of the embedded .res: finding resources by number and by name, and reading
// damaged resource files safely.
#include <gtest/gtest.h>

#include "resources/module.h"
#include "resources_test_bytes.h"

namespace {

using zk::test::ByteWriter;

// One .res entry: sizes, type, name, the fixed fields, then the data padded to 4 bytes.
void WriteEntry(ByteWriter& out, auto writeType, auto writeName, std::vector<std::uint8_t> data) {
    // The header holds type and name, padded to 4 bytes, then data version 0, memory flags 0x30,
    // language 0x409, version 0 and characteristics 0.
    ByteWriter header;
    writeType(header);
    writeName(header);
    header.Align4();
    header.U32(0).U16(0x30).U16(0x409).U32(0).U32(0);
    // The header size counts the two leading size fields, hence the 8 added. After the data,
    // padding to 4 bytes brings the next entry onto a boundary.
    out.U32(static_cast<std::uint32_t>(data.size()))
        .U32(static_cast<std::uint32_t>(8 + header.Size()))
        .Append(header.Bytes())
        .Append(data)
        .Align4();
}

auto Ord(unsigned n) {
    return [n](ByteWriter& w) { w.Ordinal(n); };
}
auto Name(std::u16string_view text) {
    return [text](ByteWriter& w) { w.Text(text); };
}

// The empty entry every .res starts with, then an RCDATA 7, a named "MENUBAR" entry and a
// STRING block.
std::vector<std::uint8_t> SampleFile() {
    ByteWriter out;
    // Ordinals take 4 bytes each, so the empty entry is 8 size bytes, 8 for type and name and 16
    // fixed: 32 bytes, the offset used below.
    WriteEntry(out, Ord(0), Ord(0), {});
    WriteEntry(out, Ord(10), Ord(7), {1, 2, 3});
    // A text type and a text name check that both can be names as well as numbers.
    WriteEntry(out, Name(u"MENUBAR"), Ord(137), {9, 9, 9, 9});
    WriteEntry(out, Ord(6), Name(u"Odd"), {5});
    return out.Bytes();
}

TEST(ResourceFile, IndexesEveryEntryButTheEmptyOne) {
    const auto bytes = SampleFile();
    // The leading empty entry is dropped and the other three keep file order.
    const ZkModule module = zk::res::ParseResourceFile(bytes);
    ASSERT_EQ(module.entries.size(), 3u);
    EXPECT_EQ(module.entries[0].type.ordinal, 10);
    EXPECT_EQ(module.entries[0].name.ordinal, 7);
    EXPECT_EQ(module.entries[0].language, 0x409);
    EXPECT_EQ(
        std::vector<std::uint8_t>(module.entries[0].data.begin(), module.entries[0].data.end()),
        (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(module.entries[1].type.Text(), u"MENUBAR");
    EXPECT_EQ(module.entries[2].name.Text(), u"Odd");
    EXPECT_EQ(module.entries[2].data.size(), 1u);
}

TEST(ResourceFile, CutFileKeepsOnlyWholeEntries) {
    const auto bytes = SampleFile();
    const std::size_t full = zk::res::ParseResourceFile(bytes).entries.size();
    // Any cut may lose entries, but the ones kept never point outside the bytes they came from.
    zk::test::ForEveryPrefix(bytes, [&](std::span<const std::uint8_t> prefix, std::size_t n) {
        const ZkModule module = zk::res::ParseResourceFile(prefix);
        EXPECT_LE(module.entries.size(), full) << n;
        for (const auto& entry : module.entries) {
            EXPECT_GE(entry.data.data(), prefix.data()) << n;
            EXPECT_LE(entry.data.data() + entry.data.size(), prefix.data() + prefix.size()) << n;
        }
    });
}

TEST(ResourceFile, UntrustworthySizesEndTheIndex) {
    struct Case {
        const char* what;
        std::size_t offset; // of the second entry's field to corrupt
        std::uint32_t value;
    };
    const Case cases[] = {
        {"data size past the end", 0, 0x7FFFFFF0},
        {"header size past the end", 4, 0x7FFFFFF0},
        {"header size below its own fields", 4, 4},
    };
    for (const Case& c : cases) {
        auto bytes = SampleFile();
        // Corrupting the second entry's sizes stops indexing there. The first entry is the empty
        // one, which is dropped anyway, so nothing at all is left.
        const std::size_t second = 32; // the empty entry takes 32 bytes
        for (int i = 0; i < 4; ++i)
            bytes[second + c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_TRUE(zk::res::ParseResourceFile(bytes).entries.empty()) << c.what;
    }
}

TEST(ResourceFile, EntryWithUnreadableNameIsSkipped) {
    ByteWriter out;
    WriteEntry(out, Ord(10), Ord(1), {1});
    // A name whose text runs to the end of the header without a terminator.
    out.U32(0).U32(8 + 8).U16(0xFFFF).U16(10).U16('a').U16('b');
    WriteEntry(out, Ord(10), Ord(3), {3});
    const ZkModule module = zk::res::ParseResourceFile(out.Bytes());
    ASSERT_EQ(module.entries.size(), 2u);
    EXPECT_EQ(module.entries[0].name.ordinal, 1);
    EXPECT_EQ(module.entries[1].name.ordinal, 3);
}

// --- The test binary's own module -------------------------------------------------------------

TEST(Module, IsTheProgramsOwnOnly) {
    // Only a null name gives a module, the program's own.
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
}

TEST(Module, FindsByNumberAndByNameWithoutRegardToCase) {
    HMODULE module = GetModuleHandleW(nullptr);
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        bool found;
    };
    // Names and text types compare without regard to case. "#9300" is not read as the number 9300,
    // and a null name or a null module finds nothing.
    const Case cases[] = {
        {MAKEINTRESOURCEW(9200), RT_DIALOG, true},
        {MAKEINTRESOURCEW(9200), RT_MENU, false},
        {MAKEINTRESOURCEW(999), RT_DIALOG, false},
        {u"Named", RT_RCDATA, true},
        {u"NAMED", RT_RCDATA, true},
        {u"named", RT_RCDATA, true},
        {u"Name", RT_RCDATA, false},
        {MAKEINTRESOURCEW(9005), u"zktest", true},
        {MAKEINTRESOURCEW(9005), u"ZkTest", true},
        {MAKEINTRESOURCEW(9300), RT_MENUBAR_NAME, true},
        {MAKEINTRESOURCEW(9300), u"menubar", true},
        {u"#9300", RT_MENUBAR_NAME, false},
        {nullptr, RT_RCDATA, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindResourceW(module, c.name, c.type) != nullptr, c.found)
            << (IS_INTRESOURCE(c.name) ? reinterpret_cast<std::uintptr_t>(c.name) : 0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(9200), RT_DIALOG), nullptr);
}

TEST(Module, LoadsTheBytesOfAResource) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC named = FindResourceW(module, u"Named", RT_RCDATA);
    ASSERT_NE(named, nullptr);
    // SizeofResource reports the data size without the padding the file adds after it.
    ASSERT_EQ(SizeofResource(module, named), 6u); // three 16-bit numbers
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, named)));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 6),
              (std::vector<std::uint8_t>{1, 0, 2, 0, 3, 0}));

    HRSRC text = FindResourceW(module, MAKEINTRESOURCEW(9005), u"ZKTEST");
    ASSERT_NE(text, nullptr);
    // The data is raw bytes with no terminator, so the size must bound the string.
    const auto* chars = static_cast<const char*>(LockResource(LoadResource(module, text)));
    EXPECT_EQ(std::string(chars, SizeofResource(module, text)), "abcd");

    // A null resource handle loads nothing and has size 0.
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
}

TEST(Module, ResourceDataIsAlignedForItsFields) {
    // Every entry's data starts on a 4-byte address, so 32-bit fields inside it can be read in
    // place.
    for (const ZkResourceEntry& entry : GetModuleHandleW(nullptr)->entries)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(entry.data.data()) % 4, 0u);
}

TEST(Module, GivesTheResourceAroundAPointer) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC dialog = FindResourceW(module, MAKEINTRESOURCEW(9200), RT_DIALOG);
    const auto* start =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(module, dialog)));
    const std::size_t size = SizeofResource(module, dialog);

    // Given any pointer into a resource's bytes, this returns the span from that pointer to the
    // resource's end: at offset 10, size - 10 bytes.
    auto whole = zk::res::ResourceSpanContaining(start);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->data(), start);
    EXPECT_EQ(whole->size(), size);

    auto tail = zk::res::ResourceSpanContaining(start + 10);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->data(), start + 10);
    EXPECT_EQ(tail->size(), size - 10);

    // A pointer into memory that belongs to no resource, or null, gives nothing.
    const std::uint8_t outside[4] = {};
    EXPECT_FALSE(zk::res::ResourceSpanContaining(outside));
    EXPECT_FALSE(zk::res::ResourceSpanContaining(nullptr));
}

} // namespace
