// A script's lines as the driver reads them: from a file through ScriptSource, which reads in
// parts of kReadSize bytes, and from memory through ScriptText (the page's script). Both must
// split the same bytes the same way, and refuse the same line as too long.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/script/script_source.h"

namespace {

using zk::script::ScriptLines;
using zk::script::ScriptSource;
using zk::script::ScriptText;

using Read = ScriptLines::Read;
using namespace std::string_literals;

constexpr std::size_t kReadSize = ScriptSource::kReadSize;
constexpr std::size_t kMaxLine = ScriptLines::kMaxLineBytes;

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    Read last = Read::End; // how reading ends after `lines`
};

std::vector<SplitCase> SplitCases() {
    const std::string longLine(kReadSize * 2 + 17, 'x');
    const std::string upToTheEdge(kReadSize - 1, 'y'); // its '\n' is the part's last byte
    return {
        {"Empty", "", {}},
        {"OneLine", "tap 1\n", {"tap 1"}},
        {"LastLineWithoutNewline", "tap 1\ntap 2", {"tap 1", "tap 2"}},
        {"EmptyLinesKept", "\n\ntap 1\n\n", {"", "", "tap 1", ""}},
        {"CarriageReturnKept", "tap 1\r\n", {"tap 1\r"}},
        {"LineLongerThanAPart", longLine + "\nend\n", {longLine, "end"}},
        {"NewlineLastInAPart", upToTheEdge + "\nnext\n", {upToTheEdge, "next"}},
        {"NewlineFirstInAPart",
         std::string(kReadSize, 'z') + "\nnext",
         {std::string(kReadSize, 'z'), "next"}},
        {"NulsAndOtherBytesKept",
         "bo\0gus\n\xEF\xBB\xBF\xC3\x28\0\n\0"s,
         {"bo\0gus"s, "\xEF\xBB\xBF\xC3\x28\0"s, "\0"s}},
        {"TheLongestLine",
         std::string(kMaxLine, 'a') + "\nnext",
         {std::string(kMaxLine, 'a'), "next"}},
        {"ALineOverTheBound",
         "first\n" + std::string(kMaxLine + 1, 'b') + "\nnever\n",
         {"first"},
         Read::TooLong},
        {"ALastLineOverTheBound", std::string(kMaxLine + 1, 'c'), {}, Read::TooLong},
    };
}

// The lines read, and what ended the reading.
std::pair<std::vector<std::string>, Read> AllLines(ScriptLines& source) {
    std::vector<std::string> lines;
    std::string line;
    Read read = Read::Line;
    while ((read = source.ReadLine(line)) == Read::Line)
        lines.push_back(line);
    return {lines, read};
}

class ScriptLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ScriptLinesTest, AFileSplitsIntoItsLines) {
    const std::string path =
        testing::TempDir() + "script_source_" + std::to_string(getpid()) + GetParam().name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(GetParam().text.data(), 1, GetParam().text.size(), file);
    std::fclose(file);
    ScriptSource source(path);
    ASSERT_FALSE(source.OpenError());
    EXPECT_EQ(AllLines(source), std::make_pair(GetParam().lines, GetParam().last));
    EXPECT_FALSE(source.ReadError());
    std::remove(path.c_str());
}

TEST_P(ScriptLinesTest, TextInMemorySplitsIntoItsLines) {
    ScriptText text(GetParam().text);
    EXPECT_EQ(AllLines(text), std::make_pair(GetParam().lines, GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(Texts, ScriptLinesTest, testing::ValuesIn(SplitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
