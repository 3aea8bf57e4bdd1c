#include "frame/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// ---- Reading a field text -------------------------------------------------------------------

bool IsFieldSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsAt(std::u16string_view text, std::size_t pos, char16_t c) {
    return pos < text.size() && text[pos] == c;
}

bool IsSignAt(std::u16string_view text, std::size_t pos) {
    return IsAt(text, pos, u'+') || IsAt(text, pos, u'-');
}

bool IsDigitAt(std::u16string_view text, std::size_t pos) {
    return pos < text.size() && IsAsciiDigit(text[pos]);
}

struct DigitRun {
    std::size_t count = 0;
    std::size_t leadingZeros = 0;
};

// Copies the run of ASCII digits at pos into out and moves pos past it.
DigitRun TakeDigits(std::u16string_view text, std::size_t& pos, std::string& out) {
    DigitRun run;
    bool significant = false;
    for (; IsDigitAt(text, pos); ++pos) {
        significant = significant || text[pos] != u'0';
        if (!significant) ++run.leadingZeros;
        out += static_cast<char>(text[pos]);
        ++run.count;
    }
    return run;
}

// Beyond this the exponent only decides between overflow and underflow, which it does the same.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// Copies the exponent at pos ("e", optional sign, digits) into out when there is a whole one,
// and gives its value, capped in magnitude. A lone "e" or "e+" is not part of the number.
std::int64_t TakeExponent(std::u16string_view text, std::size_t& pos, std::string& out) {
    if (!IsAt(text, pos, u'e') && !IsAt(text, pos, u'E')) return 0;
    const std::size_t digitsAt = IsSignAt(text, pos + 1) ? pos + 2 : pos + 1;
    if (!IsDigitAt(text, digitsAt)) return 0;

    const bool negative = IsAt(text, pos + 1, u'-');
    out += negative ? "e-" : "e";
    pos = digitsAt;
    const std::size_t digitsBegin = out.size();
    TakeDigits(text, pos, out);
    std::int64_t magnitude = 0;
    const char* first = out.data() + digitsBegin;
    if (std::from_chars(first, out.data() + out.size(), magnitude).ec != std::errc{} ||
        magnitude > kExponentCap)
        magnitude = kExponentCap;
    return negative ? -magnitude : magnitude;
}

// The number at the start of a field text, with its sign taken off so that std::from_chars
// (which accepts no "+") can read it.
struct ScannedNumber {
    bool negative = false;
    std::string unsignedText; // empty when the text does not start with a number
    // Decimal exponent of the first non-zero digit: 1 for "12", -1 for "0.5". It tells an
    // overflow from an underflow when the value lies outside a double's range.
    std::int64_t leadingDigitExponent = 0;
};

ScannedNumber ScanFieldNumber(std::u16string_view text) {
    ScannedNumber number;
    std::size_t pos = 0;
    while (pos < text.size() && IsFieldSpace(text[pos]))
        ++pos;
    if (IsSignAt(text, pos)) number.negative = text[pos++] == u'-';

    std::string& out = number.unsignedText;
    out.reserve(text.size() - pos);
    const DigitRun whole = TakeDigits(text, pos, out);
    DigitRun fraction;
    if (IsAt(text, pos, u'.')) {
        out += '.';
        ++pos;
        fraction = TakeDigits(text, pos, out);
    }
    if (whole.count + fraction.count == 0) return {};

    const auto significantWholeDigits = static_cast<std::int64_t>(whole.count - whole.leadingZeros);
    const std::int64_t leading = significantWholeDigits > 0
                                     ? significantWholeDigits - 1
                                     : -static_cast<std::int64_t>(fraction.leadingZeros) - 1;
    number.leadingDigitExponent = leading + TakeExponent(text, pos, out);
    return number;
}

// ---- Writing a result -----------------------------------------------------------------------

// The exponent form's exponent is the fixed-point text's length less this offset.
constexpr int kExponentOffset = 8;
// A result whose exponent would reach this is too large to show.
constexpr int kOverflowExponent = 307;

constexpr int kMaxDecimals = 40;
// The longest fixed-point text of a finite double: 309 integer digits (the largest double), a
// sign, a point and the decimals; the exponent form adds "e" and an int.
constexpr int kMaxIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;
constexpr int kMaxIntDigits = std::numeric_limits<int>::digits10 + 2; // with its sign
using TextBuffer = std::array<char, kMaxIntegerDigits + 2 + kMaxDecimals + 1 + kMaxIntDigits>;

// Writes value as fixed-point with the given decimals, rounded correctly and independently of
// the locale, and gives the end of the text.
char* WriteFixed(double value, int decimals, char* first, char* last) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
}

std::u16string Widen(const char* first, const char* last) {
    return std::u16string(first, last);
}

std::u16string InfinityText(double value) {
    return value > 0 ? u"Infinity" : u"-Infinity";
}

} // namespace

double ParseFieldNumber(std::u16string_view text) {
    const ScannedNumber number = ScanFieldNumber(text);
    if (number.unsignedText.empty()) return 0.0;

    const char* first = number.unsignedText.data();
    double magnitude = 0.0;
    if (std::from_chars(first, first + number.unsignedText.size(), magnitude).ec ==
        std::errc::result_out_of_range)
        magnitude =
            number.leadingDigitExponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return number.negative ? -magnitude : magnitude;
}

std::u16string FormatResultText(double value, const ResultFormat& format) {
    if (std::isnan(value)) return u"Undefined";
    if (std::isinf(value)) return InfinityText(value);

    const int decimals = std::clamp(format.decimals, 0, kMaxDecimals);
    TextBuffer buffer;
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    char* end = WriteFixed(value, decimals, first, last);
    const auto length = static_cast<int>(end - first);
    if (length <= format.plainLengthLimit) return Widen(first, end);

    const int exponent = length - kExponentOffset;
    if (exponent >= kOverflowExponent) return InfinityText(value);
    const double mantissa = value / std::pow(10.0, static_cast<double>(exponent));
    end = WriteFixed(mantissa, decimals, first, last);
    *end++ = 'e';
    end = std::to_chars(end, last, exponent).ptr;
    return Widen(first, end);
}
