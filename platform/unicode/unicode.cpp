#include "unicode/unicode.h"

namespace zk::unicode {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of a UTF-8 sequence from its lead byte and the smallest code point it may encode
// (anything smaller is an overlong form); length 0 for a byte that cannot lead.
struct Utf8Lead {
    int length;
    char32_t bits;
    char32_t minimum;
};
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

} // namespace

CodePoint CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    return {c, 1};
}

namespace {

// Writes c at `at` as one unit or a surrogate pair; gives the number of units written.
std::size_t PutUtf16(char16_t* at, char32_t c) {
    if (c < 0x10000) {
        at[0] = static_cast<char16_t>(c);
        return 1;
    }
    c -= 0x10000;
    at[0] = static_cast<char16_t>(0xD800 + (c >> 10));
    at[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    return 2;
}

} // namespace

void AppendUtf16(std::u16string& out, char32_t c) {
    char16_t units[2];
    out.append(units, PutUtf16(units, c));
}

namespace {

// Reads well-formed UTF-8, handing each code point to put; false at the first ill-formed
// sequence. ASCII, nearly all that scripts hold, takes the short way.
template <typename Put> bool DecodeUtf8(std::string_view bytes, Put put) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        if (first < 0x80) {
            put(first);
            ++i;
            continue;
        }
        Utf8Lead lead = ReadLead(first);
        if (lead.length == 0 || i + lead.length > bytes.size()) return false;
        char32_t c = lead.bits;
        for (int k = 1; k < lead.length; ++k) {
            auto byte = static_cast<unsigned char>(bytes[i + k]);
            if ((byte & 0xC0) != 0x80) return false;
            c = (c << 6) | (byte & 0x3Fu);
        }
        if (c < lead.minimum || IsSurrogate(c) || c > 0x10FFFF) return false;
        put(c);
        i += lead.length;
    }
    return true;
}

} // namespace

// A text never has more UTF-16 units than UTF-8 bytes: the result is sized once, written in
// place and cut to its length.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    std::size_t length = 0;
    if (!DecodeUtf8(bytes, [&](char32_t c) { length += PutUtf16(out.data() + length, c); }))
        return std::nullopt;
    out.resize(length);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    return DecodeUtf8(bytes, [](char32_t) {});
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = CodePointAt(text, i);
        AppendUtf8(out, IsSurrogate(c.value) ? kReplacement : c.value);
        i += c.units;
    }
    return out;
}

} // namespace zk::unicode
