/*
 * Parses a script line's words into a Command, using a constant table of command names, verbs and
 * argument kinds. ParseCommand finds the verb by the first word, then reads each later word with
 * ReadArg into the Command field its kind names, checking numbers against each kind's range and
 * choices against fixed word pairs. Usage builds the one-line syntax shown in errors from the same
 * table, so the messages follow the parsing.
 */
#include "display/script/script_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace zk::script {
namespace {

using zk::device::Key;

// The kinds of word a command takes. COUNT is always optional and TEXT... takes every word that
// is left, so neither needs a flag of its own.
enum class Arg {
    Id,
    Row,
    Pos,
    Start,
    End,
    Count,
    Code,
    Text,
    Texts,
    Side,
    Direction,
    YesNo,
    KeyName,
    File
};

// A command's arguments, in order: at most three, held in place (the table is a constant, built
// with the program rather than at every start).
class Args {
  public:
    // Holds at most three kinds; unused slots keep the first enumerator but are never visited,
    // since end() stops at count_.
    constexpr Args(std::initializer_list<Arg> args) : count_(args.size()) {
        std::copy(args.begin(), args.end(), list_.begin());
    }
    constexpr const Arg* begin() const { return list_.data(); }
    constexpr const Arg* end() const { return list_.data() + count_; }

  private:
    std::array<Arg, 3> list_{};
    std::size_t count_;
};

struct CommandSyntax {
    std::u16string_view name;
    Verb verb;
    Args args;
};

std::span<const CommandSyntax> Commands() {
    // Lookups scan the table in order and take the first matching name; every Verb given to
    // SyntaxOf needs a row here.
    static constexpr CommandSyntax table[] = {
        {u"select", Verb::Select, {Arg::Row}},
        {u"softkey", Verb::SoftKey, {Arg::Side}},
        {u"menu", Verb::Menu, {Arg::Text}},
        {u"tap", Verb::Tap, {Arg::Id}},
        {u"type", Verb::Type, {Arg::Text}},
        {u"paste", Verb::Paste, {Arg::Text}},
        {u"key", Verb::Key, {Arg::KeyName}},
        {u"caret", Verb::Caret, {Arg::Pos}},
        {u"selection", Verb::Selection, {Arg::Start, Arg::End}},
        {u"spin", Verb::Spin, {Arg::Id, Arg::Direction, Arg::Count}},
        {u"settext", Verb::SetText, {Arg::Id, Arg::Text}},
        {u"print", Verb::Print, {Arg::Id}},
        {u"dump", Verb::Dump, {}},
        {u"expect", Verb::Expect, {Arg::Id, Arg::Text}},
        {u"expect-entries", Verb::ExpectEntries, {Arg::Id, Arg::Texts}},
        {u"expect-enabled", Verb::ExpectEnabled, {Arg::Id, Arg::YesNo}},
        {u"expect-focus", Verb::ExpectFocus, {Arg::Id}},
        {u"expect-caret", Verb::ExpectCaret, {Arg::Pos}},
        {u"expect-selection", Verb::ExpectSelection, {Arg::Start, Arg::End}},
        {u"expect-caption", Verb::ExpectCaption, {Arg::Text}},
        {u"expect-clipboard", Verb::ExpectClipboard, {Arg::Text}},
        {u"expect-ended", Verb::ExpectEnded, {Arg::Code}},
        {u"screenshot", Verb::Screenshot, {Arg::File}},
    };
    return table;
}

struct KeyName {
    std::u16string_view name;
    Key key;
};
// Names match exactly and case-sensitively; ReadKey lists them in this order when a name is
// unknown.
constexpr std::array<KeyName, 16> kKeys{{
    {u"back", Key::Back},
    {u"backspace", Key::Backspace},
    {u"delete", Key::Delete},
    {u"left", Key::Left},
    {u"right", Key::Right},
    {u"home", Key::Home},
    {u"end", Key::End},
    {u"tab", Key::Tab},
    {u"ctrl+a", Key::CtrlA},
    {u"ctrl+q", Key::CtrlQ},
    {u"up", Key::Up},
    {u"down", Key::Down},
    {u"pageup", Key::PageUp},
    {u"pagedown", Key::PageDown},
    {u"enter", Key::Enter},
    {u"shift+tab", Key::ShiftTab},
}};

// The word a usage line shows for an argument.
std::string_view Placeholder(Arg arg) {
    switch (arg) {
    case Arg::Id: return "ID";
    case Arg::Row: return "ROW";
    case Arg::Pos: return "POS";
    case Arg::Start: return "START";
    case Arg::End: return "END";
    case Arg::Count: return "COUNT";
    case Arg::Code: return "CODE";
    case Arg::Text: return "TEXT";
    case Arg::Texts: return "TEXT...";
    case Arg::Side: return "left|right";
    case Arg::Direction: return "next|prev";
    case Arg::YesNo: return "yes|no";
    case Arg::KeyName: return "NAME";
    case Arg::File: return "FILE";
    }
    return "";
}

// The range of a number argument.
struct NumberRange {
    int min;
    int max;
};
// Kinds not listed (Row, Pos, Start) take 0 and up; so select -1 fails, while selection 0 -1
// passes, since END allows -1.
NumberRange RangeOf(Arg arg) {
    constexpr int kMax = std::numeric_limits<int>::max();
    switch (arg) {
    case Arg::Id: return {0, 0xFFFF};
    case Arg::End: return {-1, kMax};
    case Arg::Count: return {1, kMax};
    case Arg::Code: return {std::numeric_limits<int>::min(), kMax};
    default: return {0, kMax};
    }
}

// A whole word read as a decimal integer; nothing when it is not one (ASCII digits only).
std::optional<int> ReadInteger(std::u16string_view word) {
    std::string ascii;
    for (char16_t c : word) {
        // Any non-ASCII character, full-width digits included, refuses the word before conversion.
        if (c >= 0x80) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    int value = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars takes a leading minus but not a plus, so +5 fails; a value past int's range sets
    // an error, and trailing characters as in 12x leave end short of the word's end.
    if (ascii.empty() || ec != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::optional<LineError> ReadNumber(Arg arg, std::u16string_view word, int& field) {
    NumberRange range = RangeOf(arg);
    std::optional<int> value = ReadInteger(word);
    if (value && *value >= range.min && *value <= range.max) {
        field = *value;
        return std::nullopt;
    }
    std::string name(Placeholder(arg));
    // Open-ended ranges read "from 1 up" and bounded ones "from 0 to 65535"; Code, taking any int,
    // just asks for a number. So count 0 gives: COUNT must be a number from 1 up, got "0".
    std::string wanted = range.max == std::numeric_limits<int>::max()
                             ? "a number from " + Decimal(range.min) + " up"
                             : "a number from " + Decimal(range.min) + " to " + Decimal(range.max);
    if (arg == Arg::Code) wanted = "a number";
    return LineError{name + " must be " + wanted + ", got " + QuoteWord(word)};
}

// One of two words: the first sets `flag`, the second clears it.
std::optional<LineError> ReadChoice(std::u16string_view word, std::u16string_view first,
                                    std::u16string_view second, bool& flag) {
    if (word == first || word == second) {
        // The first word sets the flag, so softkey right sets command.right and softkey left
        // clears it.
        flag = word == first;
        return std::nullopt;
    }
    return LineError{"expected " + Utf16ToUtf8(first) + " or " + Utf16ToUtf8(second) + ", got " +
                     QuoteWord(word)};
}

std::optional<LineError> ReadKey(std::u16string_view word, Key& key) {
    auto found = std::find_if(kKeys.begin(), kKeys.end(),
                              [&](const KeyName& entry) { return entry.name == word; });
    if (found != kKeys.end()) {
        key = found->key;
        return std::nullopt;
    }
    std::string known;
    for (const KeyName& entry : kKeys)
        known += (known.empty() ? "" : ", ") + Utf16ToUtf8(entry.name);
    return LineError{"unknown key " + QuoteWord(word) + " (keys: " + known + ")"};
}

// Reads one word into the field its argument names.
std::optional<LineError> ReadArg(Arg arg, std::u16string_view word, Command& command) {
    switch (arg) {
    case Arg::Id: return ReadNumber(arg, word, command.id);
    case Arg::Row: return ReadNumber(arg, word, command.row);
    case Arg::Pos: return ReadNumber(arg, word, command.position);
    case Arg::Start: return ReadNumber(arg, word, command.start);
    case Arg::End: return ReadNumber(arg, word, command.end);
    case Arg::Count: return ReadNumber(arg, word, command.count);
    case Arg::Code: return ReadNumber(arg, word, command.code);
    case Arg::Text: command.text = word; return std::nullopt;
    // Texts appends rather than assigns, one call for each word left.
    case Arg::Texts: command.texts.emplace_back(word); return std::nullopt;
    case Arg::Side: return ReadChoice(word, u"right", u"left", command.right);
    case Arg::Direction: return ReadChoice(word, u"next", u"prev", command.next);
    case Arg::YesNo: return ReadChoice(word, u"yes", u"no", command.yes);
    case Arg::KeyName: return ReadKey(word, command.key);
    // The file name is kept as UTF-8 for use as a path.
    case Arg::File: command.file = Utf16ToUtf8(word); return std::nullopt;
    }
    return std::nullopt;
}

// Expects a verb that has a row in the table.
const CommandSyntax& SyntaxOf(Verb verb) {
    const auto& table = Commands();
    return *std::find_if(table.begin(), table.end(),
                         [&](const CommandSyntax& syntax) { return syntax.verb == verb; });
}

} // namespace

std::string Usage(Verb verb) {
    const CommandSyntax& syntax = SyntaxOf(verb);
    std::string usage = Utf16ToUtf8(syntax.name);
    for (Arg arg : syntax.args) {
        std::string word(Placeholder(arg));
        // Only COUNT is shown in brackets as optional; spin gives "spin ID next|prev [COUNT]".
        usage += ' ' + (arg == Arg::Count ? '[' + word + ']' : word);
    }
    return usage;
}

// Gives false only for expect-ended, the verb that takes an exit code.
bool NeedsRunningProgram(Verb verb) {
    return verb != Verb::ExpectEnded;
}

// words must not be empty, as words[0] is read at once; a blank or comment line splits to no words
// and so must not reach here.
std::variant<Command, LineError> ParseCommand(std::span<const std::u16string> words) {
    const auto& table = Commands();
    auto syntax = std::find_if(table.begin(), table.end(),
                               [&](const CommandSyntax& entry) { return entry.name == words[0]; });
    if (syntax == table.end()) return LineError{"unknown command " + QuoteWord(words[0])};

    Command command;
    command.verb = syntax->verb;
    std::size_t next = 1;
    for (Arg arg : syntax->args) {
        // TEXT... takes every word left, possibly none, and ends the list; ReadArg cannot fail for
        // it, so its result is not checked.
        if (arg == Arg::Texts) {
            for (; next < words.size(); ++next)
                ReadArg(arg, words[next], command);
            break;
        }
        // Running out of words is allowed only at COUNT, the last and optional kind; spin 5 next
        // leaves count as the parser found it.
        if (next == words.size()) {
            if (arg == Arg::Count) break;
            std::string missing(Placeholder(arg));
            return LineError{"missing " + missing + "; usage: " + Usage(syntax->verb)};
        }
        // next moves past each word taken, so the check below sees only leftovers.
        if (auto error = ReadArg(arg, words[next++], command)) return *error;
    }
    // Extra words are refused with the usage: dump 3 reports unexpected word "3".
    if (next < words.size())
        return LineError{"unexpected word " + QuoteWord(words[next]) +
                         "; usage: " + Usage(syntax->verb)};
    return command;
}

} // namespace zk::script
