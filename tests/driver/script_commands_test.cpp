// Reading a line's words into a command: the command table, its words and its errors.
#include "display/script/script_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zk::device::Key;
using zk::script::Command;
using zk::script::LineError;
using zk::script::Verb;

// Splits and parses a line that must be a command.
Command Parse(std::string_view line) {
    // SplitWords gives either the words or a LineError, and std::get takes the words without a
    // check. A line that failed to split would throw std::bad_variant_access here instead of being
    // reported.
    auto words = zk::script::SplitWords(line);
    const auto& list = std::get<std::vector<std::u16string>>(words);
    auto result = zk::script::ParseCommand(list);
    // A rejected command marks the test failed but returns a default Command. A loop over cases
    // then goes on and reports each bad line rather than stopping at the first.
    if (auto* error = std::get_if<LineError>(&result)) {
        ADD_FAILURE() << line << ": " << error->message;
        return {};
    }
    return std::get<Command>(result);
}

// The reverse of Parse: returns the message of a rejected command. For an accepted one it records
// a failure and returns an empty string, which also fails the caller's comparison.
std::string ErrorOf(std::string_view line) {
    auto words = zk::script::SplitWords(line);
    const auto& list = std::get<std::vector<std::u16string>>(words);
    auto result = zk::script::ParseCommand(list);
    if (auto* error = std::get_if<LineError>(&result)) return error->message;
    ADD_FAILURE() << line << " was accepted";
    return {};
}

// Each line gives a verb's word with arguments it accepts. This checks the word-to-verb table and
// not the argument rules; 23 words are listed.
TEST(ParseCommand, KnowsEveryVerb) {
    const std::pair<std::string_view, Verb> cases[] = {
        {"select 3", Verb::Select},
        {"softkey left", Verb::SoftKey},
        {"menu BackSpace", Verb::Menu},
        {"tap 1144", Verb::Tap},
        {"type 12", Verb::Type},
        {"paste 1.5", Verb::Paste},
        {"key back", Verb::Key},
        {"caret 0", Verb::Caret},
        {"selection 0 -1", Verb::Selection},
        {"spin 1146 next", Verb::Spin},
        {"settext 1144 5", Verb::SetText},
        {"print 1144", Verb::Print},
        {"dump", Verb::Dump},
        {"expect 1144 5", Verb::Expect},
        {"expect-entries 1146 a b", Verb::ExpectEntries},
        {"expect-enabled 1148 yes", Verb::ExpectEnabled},
        {"expect-focus 1144", Verb::ExpectFocus},
        {"expect-caret 2", Verb::ExpectCaret},
        {"expect-selection 0 2", Verb::ExpectSelection},
        {"expect-caption Zelkor", Verb::ExpectCaption},
        {"expect-clipboard x", Verb::ExpectClipboard},
        {"expect-ended 0", Verb::ExpectEnded},
        {"screenshot out.png", Verb::Screenshot},
    };
    for (const auto& [line, verb] : cases)
        EXPECT_EQ(Parse(line).verb, verb) << line;
}

// One field per argument shape: counts and IDs are integers, left/right, next/prev and yes/no are
// booleans, quoted words are UTF-16 text, and the screenshot file is a narrow string.
TEST(ParseCommand, ReadsEachWordIntoItsField) {
    EXPECT_EQ(Parse("select 19").row, 19);
    EXPECT_TRUE(Parse("softkey right").right);
    EXPECT_FALSE(Parse("softkey left").right);
    EXPECT_EQ(Parse(R"(menu "Decimal Point")").text, u"Decimal Point");
    // 65535 is the top of the ID range that the rejection cases below bound on both sides.
    EXPECT_EQ(Parse("tap 65535").id, 65535);
    EXPECT_EQ(Parse("caret 7").position, 7);

    Command selection = Parse("selection 2 -1");
    EXPECT_EQ(selection.start, 2);
    EXPECT_EQ(selection.end, -1);

    // COUNT is optional for spin; without it the count is 1.
    Command spin = Parse("spin 1146 prev");
    EXPECT_EQ(spin.id, 1146);
    EXPECT_FALSE(spin.next);
    EXPECT_EQ(spin.count, 1);
    Command spinMany = Parse("spin 1146 next 4");
    EXPECT_TRUE(spinMany.next);
    EXPECT_EQ(spinMany.count, 4);

    // An empty quoted word still counts as the TEXT argument, so settext gets an empty text
    // instead of a missing-word error.
    Command settext = Parse(R"(settext 1144 "")");
    EXPECT_EQ(settext.id, 1144);
    EXPECT_EQ(settext.text, u"");

    EXPECT_EQ(Parse(R"(expect-entries 1146 "K Ohm" Ohm)").texts,
              (std::vector<std::u16string>{u"K Ohm", u"Ohm"}));
    // expect-entries takes any number of texts, none included, and none gives an empty list.
    EXPECT_TRUE(Parse("expect-entries 1146").texts.empty());
    EXPECT_TRUE(Parse("expect-enabled 1148 yes").yes);
    EXPECT_FALSE(Parse("expect-enabled 1148 no").yes);
    EXPECT_EQ(Parse("expect-ended -3").code, -3);
    EXPECT_EQ(Parse("screenshot \"a b.png\"").file, "a b.png");
}

// The names are lower case and match, in order, the list that the unknown-key message spells out
// below.
TEST(ParseCommand, NamesEveryKey) {
    const std::pair<std::string_view, Key> cases[] = {
        {"back", Key::Back},     {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"left", Key::Left},
        {"right", Key::Right},   {"home", Key::Home},
        {"end", Key::End},       {"tab", Key::Tab},
        {"ctrl+a", Key::CtrlA},  {"ctrl+q", Key::CtrlQ},
        {"up", Key::Up},         {"down", Key::Down},
        {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"enter", Key::Enter},   {"shift+tab", Key::ShiftTab},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(Parse("key " + std::string(name)).key, key) << name;
}

// The messages fall into three groups: an unknown verb (matching is case-sensitive, so Tap fails),
// too few or too many words (each followed by the verb's usage), and a word that is not a value of
// its kind. Number words must be plain ASCII decimal. A sign, an empty word, non-ASCII bytes, a
// fraction and a value past the range are all refused, and an over-long ROW is reported rather
// than wrapped.
TEST(ParseCommand, RejectsMalformedCommands) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"tapp 1144", R"(unknown command "tapp")"},
        {"Tap 1144", R"(unknown command "Tap")"},
        {"tap", "missing ID; usage: tap ID"},
        {"tap 1144 1145", R"(unexpected word "1145"; usage: tap ID)"},
        {"dump now", R"(unexpected word "now"; usage: dump)"},
        {"spin 1146", "missing next|prev; usage: spin ID next|prev [COUNT]"},
        {"spin 1146 next 2 3", R"(unexpected word "3"; usage: spin ID next|prev [COUNT])"},
        {"spin 1146 next 0", R"(COUNT must be a number from 1 up, got "0")"},
        {"spin 1146 up", R"(expected next or prev, got "up")"},
        {"tap 12x", R"(ID must be a number from 0 to 65535, got "12x")"},
        {"tap -1", R"(ID must be a number from 0 to 65535, got "-1")"},
        {"tap 65536", R"(ID must be a number from 0 to 65535, got "65536")"},
        {"tap +5", R"(ID must be a number from 0 to 65535, got "+5")"},
        {"tap \"\"", R"(ID must be a number from 0 to 65535, got "")"},
        {"tap \xd9\xa1", "ID must be a number from 0 to 65535, got \"\xd9\xa1\""},
        {"select -1", R"(ROW must be a number from 0 up, got "-1")"},
        {"select 99999999999", R"(ROW must be a number from 0 up, got "99999999999")"},
        {"caret 1.5", R"(POS must be a number from 0 up, got "1.5")"},
        {"selection 0 -2", R"(END must be a number from -1 up, got "-2")"},
        {"expect-ended x", R"(CODE must be a number, got "x")"},
        {"softkey middle", R"(expected right or left, got "middle")"},
        {"expect-enabled 1148 true", R"(expected yes or no, got "true")"},
        {"key f1",
         R"(unknown key "f1" (keys: back, backspace, delete, left, right, home, end, tab, )"
         R"(ctrl+a, ctrl+q, up, down, pageup, pagedown, enter, shift+tab))"},
        {"expect 1144", "missing TEXT; usage: expect ID TEXT"},
        {"expect-entries", "missing ID; usage: expect-entries ID TEXT..."},
    };
    for (const auto& [line, error] : cases)
        EXPECT_EQ(ErrorOf(line), error) << line;
}

// Usage returns the same text the errors above put after "usage:". Optional words are in brackets
// and alternatives are joined by a bar.
TEST(Usage, ShowsEveryWordOfAVerb) {
    EXPECT_EQ(zk::script::Usage(Verb::Spin), "spin ID next|prev [COUNT]");
    EXPECT_EQ(zk::script::Usage(Verb::ExpectSelection), "expect-selection START END");
    EXPECT_EQ(zk::script::Usage(Verb::Dump), "dump");
}

} // namespace
