/*
 * Splits script lines into words and writes texts back as quoted words. SplitWords checks a line
 * as UTF-8, converts it to UTF-16 and then walks it: blanks are skipped, and ReadQuoted or
 * ReadPlain takes each word according to its first character. QuoteWord applies the same three
 * escapes in reverse, so that a quoted word it writes splits back into the original text. Decimal
 * formats numbers with to_chars, which uses no locale.
 */
#include "display/script/script_text.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace zk::script {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Reads a quoted word whose opening quote is at `pos`; leaves `pos` after the closing quote.
std::variant<std::u16string, LineError> ReadQuoted(std::u16string_view line, std::size_t& pos) {
    std::u16string word;
    for (++pos; pos < line.size(); ++pos) {
        char16_t c = line[pos];
        if (c == u'"') {
            ++pos;
            // A closing quote must end the line or be followed by a blank: "ab"c is refused rather
            // than joined into one word.
            if (pos < line.size() && !IsBlank(line[pos]))
                return LineError{"a closing quote must be followed by a blank"};
            return word;
        }
        if (c != u'\\') {
            word += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as an unterminated
        // quote.
        if (++pos == line.size()) break;
        switch (line[pos]) {
        case u'"': word += u'"'; break;
        case u'\\': word += u'\\'; break;
        case u'n': word += u'\n'; break;
        default:
            return LineError{"unknown escape " + QuoteWord(u"\\" + std::u16string(1, line[pos])) +
                             " (a quoted word knows \\\", \\\\ and \\n)"};
        }
    }
    return LineError{"unterminated quote"};
}

// Reads an unquoted word starting at `pos`; leaves `pos` at the blank or end after it.
std::variant<std::u16string, LineError> ReadPlain(std::u16string_view line, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) {
        if (line[pos] == u'"') return LineError{"a quote inside a word (quote the whole word)"};
        ++pos;
    }
    return std::u16string(line.substr(start, pos - start));
}

LineError NotUtf8() {
    return {"the line is not valid UTF-8"};
}

} // namespace

namespace {
template <typename Integer> std::string DecimalOf(Integer value) {
    std::array<char, 24> digits{};
    // The 24 characters hold any 64-bit value in decimal, sign included, so to_chars cannot run
    // out of room and its error code goes unread.
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), end);
}
} // namespace

std::string Decimal(int value) {
    return DecimalOf(value);
}

std::string Decimal(std::uint64_t value) {
    return DecimalOf(value);
}

std::string QuoteWord(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (char16_t c : text) {
        switch (c) {
        case u'"': escaped += u"\\\""; break;
        case u'\\': escaped += u"\\\\"; break;
        case u'\n': escaped += u"\\n"; break;
        default: escaped += c;
        }
    }
    escaped += u'"';
    return Utf16ToUtf8(escaped);
}

std::variant<std::vector<std::u16string>, LineError> SplitWords(std::string_view line) {
    // Only one carriage return is dropped, so lines ending in CR LF split the same way as lines
    // ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A blank or comment line holds no words: its bytes are only checked, not converted.
    const std::size_t first = line.find_first_not_of(" \t");
    // The comment test looks at the raw bytes: # starts a comment only as the first non-blank
    // character, so in a b#c the text b#c is an ordinary word.
    if (first == std::string_view::npos || line[first] == '#') {
        if (!unicode::IsValidUtf8(line)) return NotUtf8();
        return std::vector<std::u16string>{};
    }
    std::optional<std::u16string> text = Utf8ToUtf16(line);
    if (!text) return NotUtf8();

    std::vector<std::u16string> words;
    std::size_t pos = 0;
    for (;;) {
        while (pos < text->size() && IsBlank((*text)[pos]))
            ++pos;
        if (pos == text->size()) break;
        // Each reader leaves pos at a blank or at the end, so the loop resumes by skipping blanks.
        // For example, set "a b" c gives the words set, a b and c.
        auto word = (*text)[pos] == u'"' ? ReadQuoted(*text, pos) : ReadPlain(*text, pos);
        if (auto* error = std::get_if<LineError>(&word)) return *error;
        words.push_back(std::move(std::get<std::u16string>(word)));
    }
    return words;
}

} // namespace zk::script
