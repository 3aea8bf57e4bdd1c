// UTF-8 and UTF-16, the one conversion between them that every layer uses: the script driver's
// script text, the desktop's clipboard and typed text; the one reader of UTF-16 code points and
// the one comparison of names that ignores the case of ASCII letters.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace zk::unicode {

inline constexpr bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point that starts at text[i] (i < text.size()) and how many units it takes: a
// surrogate pair is one code point of two units; any other unit, an unpaired surrogate included,
// stands for itself.
struct CodePoint {
    char32_t value;
    std::size_t units;
};
CodePoint CodePointAt(std::u16string_view text, std::size_t i);

// Whether two texts are the same but for the case of ASCII letters (class names, font faces).
inline bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    constexpr auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// Appends a code point as one UTF-16 unit, or two (a surrogate pair) past U+FFFF.
void AppendUtf16(std::u16string& out, char32_t c);

// Decodes UTF-8; nothing when the bytes are not well-formed UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included).
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);
// Whether the bytes are well-formed UTF-8 (what Utf8ToUtf16 accepts), without converting them.
bool IsValidUtf8(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace zk::unicode
