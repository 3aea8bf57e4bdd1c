// A script's lines as the driver reads them: from a file through ScriptSource, which reads in
// parts of kReadSize bytes, and from memory through ScriptText. Both must split the same text the
// same way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/script/script_source.h"

namespace {

using zk::script::ScriptLines;
using zk::script::ScriptSource;
using zk::script::ScriptText;

constexpr std::size_t kReadSize = ScriptSource::kReadSize;

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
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
    };
}

std::vector<std::string> AllLines(ScriptLines& source) {
    std::vector<std::string> lines;
    for (std::string line; source.ReadLine(line);)
        lines.push_back(line);
    return lines;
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
    EXPECT_EQ(AllLines(source), GetParam().lines);
    EXPECT_FALSE(source.ReadError());
    std::remove(path.c_str());
}

TEST_P(ScriptLinesTest, TextInMemorySplitsIntoItsLines) {
    ScriptText text(GetParam().text);
    EXPECT_EQ(AllLines(text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScriptLinesTest, testing::ValuesIn(SplitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
