// The manual page keeps up with the program: every option that `zelkor --help` lists is
// described in man/zelkor.1.in.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string HelpText() {
    std::string text;
    FILE* pipe = popen(ZK_ZELKOR " --help", "r");
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

// The long options a text names ("--script"), without their dashes.
std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    std::regex option("--([a-z][a-z-]*[a-z])");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[1].str());
    return options;
}

TEST(ManPage, DescribesEveryOptionOfHelp) {
    std::set<std::string> help = OptionsIn(HelpText());
    ASSERT_TRUE(help.count("script")) << "--help names no --script";
    // The page writes a dash as \- so that it prints as a minus sign, not a hyphen.
    std::string page =
        std::regex_replace(ReadFile(ZK_SOURCE_DIR "/man/zelkor.1.in"), std::regex(R"(\\-)"), "-");
    std::set<std::string> described = OptionsIn(page);
    for (const std::string& option : help)
        EXPECT_TRUE(described.count(option)) << "the manual page does not describe --" << option;
}

} // namespace
