// Numbers are read by fast_float and written by {fmt}: both exact and locale-independent, and
// both header-only, so that every build of the program (the WebAssembly one included, whose C++
// library cannot convert floating-point numbers) gives the same bits for the same text.
#include "frame/number_text.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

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

// Copies the run of ASCII digits at pos into out, moves pos past it and gives its length.
std::size_t TakeDigits(std::u16string_view text, std::size_t& pos, std::string& out) {
    const std::size_t begin = pos;
    for (; IsDigitAt(text, pos); ++pos)
        out += static_cast<char>(text[pos]);
    return pos - begin;
}

// Copies the exponent at pos ("e", optional sign, digits) into out when there is a whole one.
// A lone "e" or "e+" is not part of the number.
void TakeExponent(std::u16string_view text, std::size_t& pos, std::string& out) {
    if (!IsAt(text, pos, u'e') && !IsAt(text, pos, u'E')) return;
    const std::size_t digitsAt = IsSignAt(text, pos + 1) ? pos + 2 : pos + 1;
    if (!IsDigitAt(text, digitsAt)) return;
    out += IsAt(text, pos + 1, u'-') ? "e-" : "e";
    pos = digitsAt;
    TakeDigits(text, pos, out);
}

// The number at the start of a field text, with its sign taken off (the reader accepts no "+").
struct ScannedNumber {
    bool negative = false;
    std::string unsignedText; // empty when the text does not start with a number
};

ScannedNumber ScanFieldNumber(std::u16string_view text) {
    ScannedNumber number;
    std::size_t pos = 0;
    while (pos < text.size() && IsFieldSpace(text[pos]))
        ++pos;
    if (IsSignAt(text, pos)) number.negative = text[pos++] == u'-';

    std::string& out = number.unsignedText;
    out.reserve(text.size() - pos);
    std::size_t digits = TakeDigits(text, pos, out);
    if (IsAt(text, pos, u'.')) {
        out += '.';
        ++pos;
        digits += TakeDigits(text, pos, out);
    }
    if (digits == 0) return {};
    TakeExponent(text, pos, out);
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

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kExactIntegers = 0x1p53; // every whole number below it is a double

// A value with no more than `decimals` decimals in binary (12, 3.5, 0.25: a whole number of
// 10^-decimals, exactly) has just one fixed-point text, its own digits: written here from that
// whole number. The general conversion cannot round such a value on its fast path and falls back
// to big-number arithmetic, which was most of the cost of writing a result. Gives nullptr for any
// other value.
char* WriteWholeUnits(double value, int decimals, char* first, char* last) {
    if (decimals >= static_cast<int>(kExactPowersOfTen.size())) return nullptr;
    const double power = kExactPowersOfTen[static_cast<std::size_t>(decimals)];
    const double units = value * power;
    // The product was exact when the fused product less it is zero (no underflow can hide a
    // remainder: a nonzero one is far above the smallest double).
    if (!(std::fabs(units) < kExactIntegers) || units != std::trunc(units) ||
        std::fma(value, power, -units) != 0.0)
        return nullptr;
    char digits[24];
    char* const digitsEnd =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(std::fabs(units)))
            .ptr;
    const auto length = static_cast<int>(digitsEnd - digits);
    const int wholeDigits = std::max(length - decimals, 1);
    const int needed =
        (std::signbit(value) ? 1 : 0) + wholeDigits + (decimals > 0 ? 1 + decimals : 0);
    if (needed > last - first) return nullptr;
    char* out = first;
    if (std::signbit(value)) *out++ = '-';
    // Led by zeros where the number has fewer digits than its decimals and one whole digit.
    const int shown = wholeDigits + decimals, zeros = shown - length;
    for (int i = 0; i < shown; ++i) {
        if (i == wholeDigits) *out++ = '.';
        *out++ = i < zeros ? '0' : digits[i - zeros];
    }
    return out;
}

// Writes value as fixed-point with the given decimals, rounded correctly and independently of
// the locale, and gives the end of the text.
char* WriteFixed(double value, int decimals, char* first, char* last) {
    if (char* end = WriteWholeUnits(value, decimals, first, last)) return end;
    // The format compiled: parsing it at run time was a third of the conversion.
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), FMT_COMPILE("{:.{}f}"),
                            value, decimals)
        .out;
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

    // Out of a double's range, the reader gives infinity (too large) or zero (too small).
    const char* first = number.unsignedText.data();
    double magnitude = 0.0;
    fast_float::from_chars(first, first + number.unsignedText.size(), magnitude);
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

std::u16string FixedNumberText(double value, int decimals) {
    TextBuffer buffer;
    char* const first = buffer.data();
    return Widen(first, WriteFixed(value, std::clamp(decimals, 0, kMaxDecimals), first,
                                   first + buffer.size()));
}

std::u16string ShortestNumberText(double value) {
    TextBuffer buffer;
    char* const first = buffer.data();
    return Widen(first, fmt::format_to_n(first, buffer.size(), "{}", value).out);
}
