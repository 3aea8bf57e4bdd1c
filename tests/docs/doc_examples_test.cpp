// Every script that the README and docs/ show runs, so that no example can go stale: the fenced
// blocks tagged `zelkor` in README.md and docs/*.md, and the script files in docs/ and examples/.
// A block's header may declare its exit code ("# exit: N", default 0) and options ("# args: ..."),
// as the test scripts do; a block tagged `stdout` or `stderr` right after it is what that run
// must print there, exactly.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Block {
    std::string tag;
    std::string text;
    int line = 0; // the line of the opening fence
};

// The fenced blocks of a Markdown text, in order.
std::vector<Block> FencedBlocks(const std::string& markdown) {
    std::vector<Block> blocks;
    std::istringstream in(markdown);
    std::string line;
    std::optional<Block> open;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                blocks.push_back(*open);
                open.reset();
            } else {
                open = Block{line.substr(3), "", number};
            }
        } else if (open) {
            open->text += line + '\n';
        }
    }
    return blocks;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A header line "# NAME: VALUE" of a script, or nothing.
std::optional<std::string> Header(const std::string& script, const std::string& name) {
    std::smatch match;
    if (std::regex_search(script, match, std::regex("(^|\n)# " + name + ": ([^\n]+)")))
        return match[2].str();
    return std::nullopt;
}

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// A new path in the temporary folder, of this process alone: ctest runs the tests side by side,
// and other builds may run the same tests at the same time.
fs::path ScratchPath(const std::string& what) {
    static int count = 0;
    return fs::path(testing::TempDir()) /
           ("doc_" + std::to_string(getpid()) + "_" + what + std::to_string(++count));
}

// Runs zelkor on the script file in a folder of its own (a script may write screenshots).
RunResult RunScript(const fs::path& script, const std::string& options) {
    fs::path dir = ScratchPath("run");
    fs::create_directories(dir);
    std::string command = "cd " + Quoted(dir) + " && " + ZK_ZELKOR + " " + options + " --script " +
                          Quoted(script) + " >out 2>err </dev/null";
    int status = std::system(command.c_str());
    RunResult run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"),
                  ReadFile(dir / "err")};
    fs::remove_all(dir);
    return run;
}

RunResult RunScriptText(const std::string& script) {
    fs::path file = ScratchPath("block") += ".script";
    std::ofstream(file, std::ios::binary) << script;
    RunResult run = RunScript(file, Header(script, "args").value_or(""));
    fs::remove(file);
    return run;
}

int ExpectedExit(const std::string& script) {
    return std::stoi(Header(script, "exit").value_or("0"));
}

const fs::path kSource = ZK_SOURCE_DIR;

std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

std::vector<fs::path> Documents() {
    std::vector<fs::path> documents = FilesIn(kSource / "docs", ".md");
    documents.push_back(kSource / "README.md");
    return documents;
}

TEST(DocExamples, EveryScriptBlockRunsAndPrintsWhatFollowsIt) {
    int scripts = 0;
    for (const fs::path& document : Documents()) {
        std::vector<Block> blocks = FencedBlocks(ReadFile(document));
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].tag != "zelkor") continue;
            ++scripts;
            SCOPED_TRACE(document.filename().string() + ":" + std::to_string(blocks[i].line));
            RunResult run = RunScriptText(blocks[i].text);
            EXPECT_EQ(run.exitCode, ExpectedExit(blocks[i].text)) << run.err;
            for (std::size_t next = i + 1; next < blocks.size() && next <= i + 2; ++next) {
                if (blocks[next].tag == "stdout")
                    EXPECT_EQ(run.out, blocks[next].text);
                else if (blocks[next].tag == "stderr")
                    EXPECT_EQ(run.err, blocks[next].text);
                else
                    break;
            }
        }
    }
    EXPECT_GT(scripts, 0) << "no block tagged zelkor was found";
}

// An untagged block could hold a script that nothing runs: every block says what it holds.
TEST(DocExamples, EveryFencedBlockIsTagged) {
    for (const fs::path& document : Documents())
        for (const Block& block : FencedBlocks(ReadFile(document)))
            EXPECT_FALSE(block.tag.empty())
                << document.filename().string() << ":" << block.line << ": a fence with no tag";
}

TEST(DocExamples, EveryScriptFileInDocsAndExamplesRuns) {
    std::vector<fs::path> scripts = FilesIn(kSource / "examples", ".script");
    for (const fs::path& script : FilesIn(kSource / "docs", ".script"))
        scripts.push_back(script);
    ASSERT_FALSE(scripts.empty());
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.string());
        std::string text = ReadFile(script);
        RunResult run = RunScript(script, Header(text, "args").value_or(""));
        EXPECT_EQ(run.exitCode, ExpectedExit(text)) << run.err;
    }
}

// The manual page shows a script too, between .nf and .fi in its SCRIPTS section.
TEST(DocExamples, TheManualPageScriptRuns) {
    std::string page = ReadFile(kSource / "man" / "zelkor.1.in");
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(page, match, std::regex(R"(\.SH SCRIPTS\n[^]*?\.nf\n([^]*?)\.fi\n)")));
    RunResult run = RunScriptText(match[1].str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

} // namespace
