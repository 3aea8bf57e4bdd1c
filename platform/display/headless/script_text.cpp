#include "display/headless/script_text.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace zk::script {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Only space and tab separate words; any other character, a form feed included, is part of a word.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The length of a UTF-8 sequence from its lead byte and the smallest code point it may encode
// (anything smaller is an overlong form); length 0 for a byte that cannot lead.
struct Utf8Lead {
    int length;
    char32_t bits;
    char32_t minimum;
};
// For example 0xE2 matches 1110xxxx and gives length 3, payload bits 0x02 and minimum 0x800; a
// continuation byte 10xxxxxx gives length 0.
Utf8Lead ReadLead(unsigned char byte) {
    if (byte < 0x80) return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
    return {0, 0, 0};
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// U+1F600 minus 0x10000 is 0xF600, giving high unit 0xD800+0x3D = 0xD83D and low unit 0xDC00+0x200
// = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// Its only caller, Utf16ToUtf8, can produce at most 0x10FFFF, which fits the four-byte form.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads a quoted word whose opening quote is at `pos`; leaves `pos` after the closing quote.
std::variant<std::u16string, LineError> ReadQuoted(std::u16string_view line, std::size_t& pos) {
    std::u16string word;
    for (++pos; pos < line.size(); ++pos) {
        char16_t c = line[pos];
        // A closing quote must end the word: "ab"c is refused rather than joined into one word.
        if (c == u'"') {
            ++pos;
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
        // A quote in mid-word, as in ab"c, is refused, so a word is quoted whole or not at all.
        if (line[pos] == u'"') return LineError{"a quote inside a word (quote the whole word)"};
        ++pos;
    }
    return std::u16string(line.substr(start, pos - start));
}

} // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        Utf8Lead lead = ReadLead(static_cast<unsigned char>(bytes[i]));
        // Refuses stray continuation bytes, leads of 0xF8 and above, and sequences cut short by
        // the end of the line.
        if (lead.length == 0 || i + lead.length > bytes.size()) return std::nullopt;
        char32_t c = lead.bits;
        for (int k = 1; k < lead.length; ++k) {
            auto byte = static_cast<unsigned char>(bytes[i + k]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (byte & 0x3Fu);
        }
        // Overlong forms fail the minimum test: C0 80 decodes to 0 but needs at least 0x80; F4 90
        // 80 80 gives 0x110000, past the Unicode range.
        if (c < lead.minimum || IsSurrogate(c) || c > 0x10FFFF) return std::nullopt;
        AppendUtf16(out, c);
        i += lead.length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Only a high surrogate followed by a low one is combined; D83D DE00 gives 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(c)) {
            // Unpaired surrogates, which UTF-8 cannot hold, become U+FFFD rather than failing.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

namespace {
template <typename Integer> std::string DecimalOf(Integer value) {
    // 24 characters hold any uint64_t (20 digits) or int (11 with the sign), so to_chars always
    // fits and its error code needs no check.
    std::array<char, 24> digits{};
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
    // Escaped in UTF-16 first, then encoded, so a"b becomes "a\"b" as UTF-8 ready for a message.
    return Utf16ToUtf8(escaped);
}

std::variant<std::vector<std::u16string>, LineError> SplitWords(std::string_view line) {
    // Drops one CR so that lines ending in CRLF split the same as those ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::optional<std::u16string> text = Utf8ToUtf16(line);
    if (!text) return LineError{"the line is not valid UTF-8"};

    std::vector<std::u16string> words;
    std::size_t pos = 0;
    for (;;) {
        while (pos < text->size() && IsBlank((*text)[pos]))
            ++pos;
        if (pos == text->size()) break;
        // # starts a comment only in first place; later, as in tap 3 #x, it is an ordinary word.
        if (words.empty() && (*text)[pos] == u'#') break;
        auto word = (*text)[pos] == u'"' ? ReadQuoted(*text, pos) : ReadPlain(*text, pos);
        if (auto* error = std::get_if<LineError>(&word)) return *error;
        words.push_back(std::move(std::get<std::u16string>(word)));
    }
    return words;
}

} // namespace zk::script
