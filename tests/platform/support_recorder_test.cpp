// The message recorder and its one comparison, on which every message-order test leans: a
// difference must fail and show both sequences, an optional entry may be absent but not replaced,
// and a message sent from inside another is marked nested.
#include <gtest/gtest-spi.h>

#include "test_support.h"

namespace zk::test {
namespace {

// The failures ExpectSequence reports for one comparison, caught instead of failing this test.
std::vector<std::string> Failures(const std::vector<Recorded>& actual,
                                  const std::vector<Recorded>& expected) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // "probe" is a label that must show up in the failure text as "(probe)".
        ExpectSequence(actual, expected, "probe");
    }
    std::vector<std::string> messages;
    // TestPartResultArray counts with int, hence the cast.
    messages.reserve(static_cast<std::size_t>(results.size()));
    for (int i = 0; i < results.size(); ++i)
        messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
}

using RecorderTest = PlatformTest;

TEST_F(RecorderTest, ADifferencePrintsBothSequences) {
    const std::vector<Recorded> expected = {Notification(1001, EN_CHANGE),
                                            Notification(1002, EN_CHANGE)};
    // The second recorded entry differs in id and code and is at depth 1, so the printout must
    // indent it.
    const std::vector<Recorded> recorded = {Notification(1001, EN_CHANGE),
                                            Notification(1003, LBN_SELCHANGE, 1)};
    const auto failures = Failures(recorded, expected);
    ASSERT_EQ(failures.size(), 1u);
    const std::string& text = failures[0];
    const auto expectedAt = text.find("expected:");
    const auto recordedAt = text.find("recorded:");
    ASSERT_NE(expectedAt, std::string::npos) << text;
    ASSERT_NE(recordedAt, std::string::npos) << text;
    EXPECT_NE(text.find("(probe)"), std::string::npos) << text;
    // Each side lists its own entries, the nested one indented.
    const std::string onlyExpected = text.substr(expectedAt, recordedAt - expectedAt);
    const std::string onlyRecorded = text.substr(recordedAt);
    EXPECT_NE(onlyExpected.find("id=1002"), std::string::npos) << text;
    EXPECT_EQ(onlyExpected.find("id=1003"), std::string::npos) << text;
    // A newline followed by six spaces is the indentation of a depth-1 entry.
    EXPECT_NE(onlyRecorded.find("\n      WM_COMMAND"), std::string::npos) << text;
    EXPECT_NE(onlyRecorded.find("id=1003"), std::string::npos) << text;
    EXPECT_EQ(onlyRecorded.find("id=1002"), std::string::npos) << text;
}

TEST_F(RecorderTest, OptionalEntriesMayBeAbsentAndRequiredOnesMayNot) {
    const Recorded change = Notification(1001, EN_CHANGE);
    const Recorded select = Notification(1002, LBN_SELCHANGE);
    const Recorded other = Notification(1003, EN_CHANGE);
    // One required entry followed by an optional one.
    const std::vector<Recorded> changeThenMaybeSelect = {change, Optional(select)};
    const struct {
        const char* name;
        std::vector<Recorded> recorded;
        std::vector<Recorded> expected;
        bool matches;
    } cases[] = {
        {"optional entry present", {change, select}, changeThenMaybeSelect, true},
        {"optional entry absent", {change}, changeThenMaybeSelect, true},
        {"optional entry first, absent", {change}, {Optional(select), change}, true},
        {"something else in the optional place", {change, other}, changeThenMaybeSelect, false},
        {"required entry absent", {select}, changeThenMaybeSelect, false},
        {"one message more", {change, select, select}, changeThenMaybeSelect, false},
        {"nothing recorded", {}, {change}, false},
        {"another depth", {Notification(1001, EN_CHANGE, 1)}, {change}, false},
        {"a command is no notification", {Command(1001)}, {Notification(1001, 0)}, false},
    };
    // A sequence matches exactly when ExpectSequence reports no failure.
    for (const auto& c : cases)
        EXPECT_EQ(Failures(c.recorded, c.expected).empty(), c.matches) << c.name;
}

TEST_F(RecorderTest, TheWindowRecorderNotesWhoReceivedWhatAndMarksNestedSends) {
    HWND outer = CreateWindowExW(0, WindowRecorder::kRecordingClass, u"", 0, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExW(0, WindowRecorder::kRecordingClass, u"", 0, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    // Recording restarts for these two messages, so the messages from creating the windows above
    // are not in the log.
    windowRecorder.Restart({WM_USER, WM_USER + 1});
    windowRecorder.SetHandler([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The inner window's handler gives nullopt, so the default answers there. Given the
        // expected result of 1, the inner send returns 0 and the outer handler adds 1.
        if (hwnd == outer && msg == WM_USER) return SendMessageW(inner, WM_USER + 1, 5, 6) + 1;
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageW(outer, WM_USER, 1, 2), 1) << "the handler's answer, then the default's";
    const std::vector<Recorded> outerSendsToInner = {Sent(outer, WM_USER, 1, 2),
                                                     Sent(inner, WM_USER + 1, 5, 6, 1)};
    ExpectSequence(windowRecorder.Take(), outerSendsToInner);
    EXPECT_TRUE(windowRecorder.Take().empty()) << "Take empties the log";

    // The window and the parameters count: the same table does not match other ones.
    SendMessageW(inner, WM_USER, 1, 2);
    // The first send goes to the wrong window and this one has a different lParam, so neither
    // entry matches the table.
    SendMessageW(outer, WM_USER + 1, 5, 7);
    EXPECT_FALSE(Failures(windowRecorder.Take(),
                          {Sent(outer, WM_USER, 1, 2), Sent(outer, WM_USER + 1, 5, 6)})
                     .empty());
}

} // namespace
} // namespace zk::test
