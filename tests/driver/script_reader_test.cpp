// The script reader on the table of scripts the page is tested with too
// (script_reader_cases.txt): zelkor --script must give each case's exit code and standard error,
// reading the script from a file and from standard input alike.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ReaderCase {
    std::string name;
    std::string script;
    int exitCode = -1;
    std::string err;
};

// A case is named by its name in a failure's report.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// A field's text with \n, \\ and \xHH written out as the bytes they stand for.
std::string Decoded(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
        } else if (text[i + 1] == 'n') {
            bytes += '\n';
            ++i;
        } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i + 1];
            ++i;
        }
    }
    return bytes;
}

std::vector<ReaderCase> ReadCases() {
    std::ifstream file(ZK_READER_CASES);
    std::vector<ReaderCase> cases;
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        const std::string field = line.substr(0, colon), value = line.substr(colon + 2);
        if (field == "case")
            cases.push_back({.name = value, .script = "", .exitCode = -1, .err = ""});
        if (cases.empty()) continue;
        if (field == "script") cases.back().script = Decoded(value);
        if (field == "exit") cases.back().exitCode = std::stoi(value);
        if (field == "stderr") cases.back().err = Decoded(value);
    }
    return cases;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ScriptReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ScriptReaderTest, FileAndStandardInputGiveTheCasesResult) {
    const std::string base = testing::TempDir() + "script_reader_" + GetParam().name;
    std::ofstream(base + ".script", std::ios::binary) << GetParam().script;
    for (const std::string& source :
         {"--script '" + base + ".script'", "--script - <'" + base + ".script'"}) {
        SCOPED_TRACE(source);
        std::string command = ZK_ZELKOR;
        command += ' ' + source + " >/dev/null 2>'";
        command += base + ".err'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, GetParam().exitCode);
        EXPECT_EQ(ReadFile(base + ".err"), GetParam().err);
    }
    std::remove((base + ".script").c_str());
    std::remove((base + ".err").c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptReaderTest, testing::ValuesIn(ReadCases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
