// LoadStringW over the test string table: what lands in the buffer and what is returned.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/api.h"

namespace {

constexpr char16_t kCanary = u'#';
// The test strings are numbered from this block boundary (see test.rc).
constexpr UINT kStrings = 9984;

struct LoadCase {
    UINT id;
    int maxCount;
    std::u16string expected; // what the buffer holds up to its terminator
};

class LoadString : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadString, CopiesAtMostOneLessThanTheBufferAndTerminates) {
    const LoadCase& c = GetParam();
    std::array<WCHAR, 128> buffer;
    buffer.fill(kCanary);
    const int count = LoadStringW(GetModuleHandleW(nullptr), c.id, buffer.data(), c.maxCount);
    EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::u16string(buffer.data(), c.expected.size()), c.expected);
    EXPECT_EQ(buffer[c.expected.size()], u'\0');
    // Nothing is written past the buffer the caller declared.
    for (std::size_t i = static_cast<std::size_t>(c.maxCount); i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], kCanary) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadString,
    ::testing::Values(LoadCase{kStrings + 1, 100, u"One"},
                      LoadCase{kStrings + 15, 100, u"Fifteen"}, // last of the first block
                      LoadCase{kStrings + 16, 100, u"Sixteen"}, // first of the second
                      LoadCase{kStrings + 41, 100, u"Done "},   // trailing blank kept
                      LoadCase{kStrings + 40, 100, u" "},
                      LoadCase{65535, 100, u"Last"},              // the last block there is
                      LoadCase{kStrings + 100, 10, u"A string "}, // cut to 9 and a terminator
                      LoadCase{kStrings + 1, 4, u"One"},          // exactly fits
                      LoadCase{kStrings + 1, 3, u"On"},
                      LoadCase{kStrings + 1, 1, u""},        // room for the terminator only
                      LoadCase{kStrings + 2, 100, u""},      // empty slot in a block
                      LoadCase{kStrings + 17, 100, u""},     // empty slot after a string
                      LoadCase{kStrings + 4000, 100, u""})); // no such block

TEST(LoadStringPointer, ZeroMaxCountGivesAReadOnlyPointerAndTheFullLength) {
    const WCHAR* text = nullptr;
    const int length =
        LoadStringW(GetModuleHandleW(nullptr), kStrings + 100, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_EQ(length, 54);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text, 54), u"A string long enough to be cut short by a small buffer");
}

TEST(LoadStringPointer, ZeroMaxCountForAMissingStringGivesNothing) {
    const WCHAR* text = nullptr;
    EXPECT_EQ(
        LoadStringW(GetModuleHandleW(nullptr), kStrings + 2, reinterpret_cast<LPWSTR>(&text), 0),
        0);
    EXPECT_EQ(text, nullptr);
}

TEST(LoadStringArguments, RefusesWhatCannotBeWritten) {
    WCHAR buffer[8] = {kCanary, kCanary};
    EXPECT_EQ(LoadStringW(nullptr, kStrings + 1, buffer, 8), 0);
    EXPECT_EQ(buffer[0], kCanary);
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), kStrings + 1, nullptr, 8), 0);
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), kStrings + 1, buffer, -1), 0);
    EXPECT_EQ(buffer[0], kCanary);
}

} // namespace
