// Accelerator tables: reading them and matching key presses and characters against them.
#include <gtest/gtest.h>

#include "resources/accelerators.h"
#include "resources_test_bytes.h"

namespace {

using zk::res::Accelerator;
using zk::res::Modifiers;
using zk::test::ByteWriter;

// A table that fails to parse becomes empty, so the tests fail on its size instead of
// dereferencing an empty optional.
std::vector<Accelerator> TestTable() {
    auto table =
        zk::res::ParseAccelerators(zk::test::ResourceBytes(MAKEINTRESOURCEW(9007), RT_ACCELERATOR));
    return table ? *table : std::vector<Accelerator>{};
}

TEST(Accelerators, ReadsEveryEntry) {
    const auto table = TestTable();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].key, 'A');
    EXPECT_EQ(table[0].command, 40003);
    EXPECT_EQ(table[0].flags, FVIRTKEY | FCONTROL | FNOINVERT);
    EXPECT_EQ(table[1].flags, FVIRTKEY | FCONTROL | FSHIFT | FNOINVERT);
    EXPECT_EQ(table[2].key, 'x');
    // Entry 2 lacks FVIRTKEY, so it is matched as the character 'x', not as a key.
    EXPECT_EQ(table[2].flags & FVIRTKEY, 0);
    EXPECT_EQ(table[3].key, 'Q');
    EXPECT_EQ(table[3].command, 1);
}

TEST(Accelerators, MatchKeysWithExactlyTheirModifiers) {
    const auto table = TestTable();
    const Modifiers none, ctrl{true, false, false}, ctrlShift{true, true, false},
        ctrlAlt{true, false, true};
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        Modifiers down;
        std::optional<std::uint16_t> command;
    };
    // Modifiers must match exactly, so Ctrl+Alt+A misses Ctrl+A. Key-up messages never match.
    // Characters are matched case by case: 'x' hits entry 2 and 'X' does not. Keys and characters
    // never stand in for each other.
    const Case cases[] = {
        {"Ctrl+A", WM_KEYDOWN, 'A', ctrl, 40003},
        {"Ctrl+Shift+A", WM_KEYDOWN, 'A', ctrlShift, 40004},
        {"Ctrl+Q", WM_KEYDOWN, 'Q', ctrl, 1},
        {"A alone", WM_KEYDOWN, 'A', none, std::nullopt},
        {"Ctrl+Alt+A", WM_KEYDOWN, 'A', ctrlAlt, std::nullopt},
        {"Ctrl+A released", WM_KEYUP, 'A', ctrl, std::nullopt},
        {"Ctrl+B", WM_KEYDOWN, 'B', ctrl, std::nullopt},
        {"character x", WM_CHAR, 'x', none, 40005},
        {"character X", WM_CHAR, 'X', none, std::nullopt},
        {"key X is not the character", WM_KEYDOWN, 'X', none, std::nullopt},
        {"character A is not the key", WM_CHAR, 'A', ctrl, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zk::res::AcceleratorCommand(table, c.message, c.key, c.down), c.command)
            << c.what;
}

TEST(Accelerators, LoadingTwiceGivesTheSameTable) {
    // Loading the same resource twice gives the same handle; an unknown id or a null module gives
    // null.
    HACCEL first = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9007));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->entries.size(), 4u);
    EXPECT_EQ(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9007)), first);
    EXPECT_EQ(LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9008)), nullptr);
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(9007)), nullptr);
}

TEST(Accelerators, RefusesCutEntries) {
    EXPECT_FALSE(zk::res::ParseAccelerators({}));
    ByteWriter cut;
    // Three 16-bit words are one word short of a full entry (flags, key, command and a trailing
    // word), so the table is refused.
    cut.U16(FVIRTKEY).U16('A').U16(5);
    EXPECT_FALSE(zk::res::ParseAccelerators(cut.Bytes()));

    // Entries after the one marked last are not part of the table.
    ByteWriter marked;
    // The 0x80 bit on the first entry ends the table there, and it is stripped from the flags read
    // back.
    marked.U16(FVIRTKEY | 0x80).U16('A').U16(5).U16(0).U16(FVIRTKEY).U16('B').U16(6).U16(0);
    auto table = zk::res::ParseAccelerators(marked.Bytes());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ((*table)[0].flags, FVIRTKEY);
}

} // namespace
