// Property fuzzing of the number rules: ParseFieldNumber on any field text, FormatResultText on
// any double in each of the three result formats.
//
// Input: a field text, then optionally a 0 byte followed by the 8 bytes of a double (its bit
// pattern, little-endian) and a byte choosing its format. In the text, byte 0xFF followed by two
// bytes is one UTF-16 code unit (high byte first); any other byte is the Latin-1 character of that
// value, so a seed can be written as plain text ("999.9999996"). The value read from the text is
// formatted in all three formats too.
//
// Properties:
// - reading: never NaN; leading blanks, a trailing character that cannot continue a number, and
//   a leading minus sign change the value as they should; the shortest text of any finite double
//   reads back as exactly that double;
// - writing: every text is a result text of its format (plain only within the plain-length limit;
//   see result_text_check.h), the exponent form is used exactly when the fixed-point text would
//   be longer than the limit, "Infinity" or "-Infinity" only for infinities and for magnitudes
//   too large to show, "Undefined" only for NaN; and the text reads back as the value to within
//   the rounding of the decimals shown.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "frame/number_text.h"
#include "result_text_check.h"

namespace {

constexpr std::array<ResultFormat, 3> kFormats{kDefaultResultFormat, kTwoDecimalResultFormat,
                                               kTwelveDecimalResultFormat};
constexpr int kExponentOffset = 8;
constexpr int kOverflowExponent = 307;

[[noreturn]] void Fail(const std::string& what, std::u16string_view text, double value) {
    std::fprintf(stderr, "number text property broken: %s\n  text: \"%s\"\n  value: %a\n",
                 what.c_str(), zk::fuzz::Printable(text).c_str(), value);
    std::abort();
}

// ---- Decoding the input -------------------------------------------------------------------------

struct Input {
    std::u16string text;
    bool hasValue = false;
    double value = 0;
    ResultFormat format = kDefaultResultFormat;
};

Input Decode(const std::uint8_t* data, std::size_t size) {
    Input input;
    std::size_t i = 0;
    for (; i < size && data[i] != 0; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            input.text += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            input.text += static_cast<char16_t>(data[i]);
        }
    }
    if (i < size) {
        std::array<std::uint8_t, 8> bits{};
        const std::size_t available = std::min<std::size_t>(8, size - i - 1);
        std::memcpy(bits.data(), data + i + 1, available);
        input.hasValue = true;
        input.value = std::bit_cast<double>(bits);
        if (i + 9 < size) input.format = kFormats[data[i + 9] % kFormats.size()];
    }
    return input;
}

// ---- Reading ------------------------------------------------------------------------------------

bool SameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool IsBlankOrSign(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
           c == u'+' || c == u'-';
}

void CheckReading(const std::u16string& text) {
    const double value = ParseFieldNumber(text);
    if (std::isnan(value)) Fail("a text read as NaN", text, value);
    if (!SameDouble(ParseFieldNumber(u" \t" + text), value))
        Fail("leading blanks changed the value", text, value);
    if (!SameDouble(ParseFieldNumber(text + u"x"), value))
        Fail("a trailing x changed the value", text, value);
    if (!text.empty() && !IsBlankOrSign(text[0]) && ParseFieldNumber(u"-" + text) != -value)
        Fail("a leading minus sign did not negate the value", text, value);
}

std::u16string Widen(const char* first, const char* last) {
    return {first, last};
}

// The shortest texts of a finite double, in each notation and with an explicit "+", read back
// exactly.
void CheckRoundTrip(double value) {
    if (!std::isfinite(value)) return;
    std::array<char, 64> buffer{};
    for (std::chars_format notation : {std::chars_format::general, std::chars_format::scientific}) {
        const char* end =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, notation).ptr;
        const std::u16string text = Widen(buffer.data(), end);
        if (!SameDouble(ParseFieldNumber(text), value))
            Fail("the shortest text of a double did not read back exactly", text, value);
        if (!std::signbit(value) && !SameDouble(ParseFieldNumber(u"+" + text), value))
            Fail("a leading plus sign changed the value", text, value);
    }
}

// ---- Writing ------------------------------------------------------------------------------------

// The length of the fixed-point text of a finite value with the given decimals.
int FixedLength(double value, int decimals) {
    std::array<char, 400> buffer{};
    return static_cast<int>(std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals)
                                .ptr -
                            buffer.data());
}

void CheckSpecialWord(const std::u16string& text, double value, int fixedLength) {
    const bool tooLarge = fixedLength - kExponentOffset >= kOverflowExponent;
    if (!tooLarge) Fail("\"Infinity\" for a value small enough to show", text, value);
    if ((text == u"-Infinity") != (value < 0)) Fail("the infinity's sign is wrong", text, value);
}

// The value a written text stands for, and how far from the value it may lie.
void CheckReadsBack(const std::u16string& text, double value, const ResultFormat& format) {
    const std::size_t e = text.find(u'e');
    const int exponent =
        e == std::u16string::npos ? 0 : static_cast<int>(ParseFieldNumber(text.substr(e + 1)));
    const double halfUnit = 0.5 * std::pow(10.0, exponent - format.decimals);
    const double allowed = halfUnit * (1 + 1e-9) + std::abs(value) * 1e-15;
    const double shown = ParseFieldNumber(text);
    if (!(std::abs(shown - value) <= allowed))
        Fail("the text reads back as " + std::to_string(shown) + ", too far from the value", text,
             value);
}

void CheckWriting(double value, const ResultFormat& format) {
    const std::u16string text = FormatResultText(value, format);
    if (auto error = zk::fuzz::CheckResultText(text, format)) Fail(*error, text, value);

    if (std::isnan(value)) {
        if (text != u"Undefined") Fail("NaN is not \"Undefined\"", text, value);
        return;
    }
    if (std::isinf(value)) {
        if (text != (value > 0 ? u"Infinity" : u"-Infinity"))
            Fail("an infinity is not written as one", text, value);
        return;
    }
    if (text == u"Undefined") Fail("\"Undefined\" for a number", text, value);

    const int fixedLength = FixedLength(value, format.decimals);
    if (text == u"Infinity" || text == u"-Infinity")
        return CheckSpecialWord(text, value, fixedLength);
    const bool exponentForm = text.find(u'e') != std::u16string::npos;
    if (exponentForm != (fixedLength > format.plainLengthLimit))
        Fail(exponentForm ? "exponent form for a text that fits the limit"
                          : "plain form past the limit",
             text, value);
    if (exponentForm) {
        const auto exponent = static_cast<int>(ParseFieldNumber(text.substr(text.find(u'e') + 1)));
        if (exponent != fixedLength - kExponentOffset)
            Fail("the exponent is not the fixed-point length less 8", text, value);
    }
    CheckReadsBack(text, value, format);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input = Decode(data, size);
    CheckReading(input.text);
    const double read = ParseFieldNumber(input.text);
    CheckRoundTrip(read);
    for (const ResultFormat& format : kFormats)
        CheckWriting(read, format);
    if (input.hasValue) {
        CheckRoundTrip(input.value);
        CheckWriting(input.value, input.format);
    }
    return 0;
}
