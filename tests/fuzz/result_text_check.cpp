/*
 * Decides whether a UTF-16 text is one the number rules could write in a given ResultFormat, and
 * returns a message naming the first rule it breaks, or nothing. CheckResultText accepts the three
 * words outright and narrows the rest to ASCII. It then reads an optional minus, integer digits, a
 * point and exactly the format's decimals. A text that ends there must fit the plain-length limit.
 * One that goes on with "e" goes to CheckExponentForm for its exponent range and mantissa
 * magnitude, then is held to MaxResultTextLength.
 */
#include "result_text_check.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace zk::fuzz {
namespace {

// Matched as whole texts before any parsing; "-Infinity", at 9 characters, is also a floor for
// MaxResultTextLength.
constexpr std::array<std::u16string_view, 3> kWords{u"Infinity", u"-Infinity", u"Undefined"};

// The exponent form's exponent is the plain text's length less this offset; from this exponent
// on, a result is too large to show.
constexpr int kExponentOffset = 8;
constexpr int kOverflowExponent = 307;
constexpr std::size_t kMaxExponentDigits = 3;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitsAt(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - pos;
}

// Refuses any unit of 0x80 or above, so each kept unit narrows to char unchanged and lengths stay
// counted in UTF-16 units.
std::optional<std::string> AsAscii(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c >= 0x80) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// Parses "1e<exponent>" with from_chars, the same parser that reads the mantissa, so both sides of
// the comparison are parsed doubles; a negative exponent gives text such as "1e-5".
double PowerOfTen(int exponent) {
    const std::string text = "1e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The decimal digits of the mantissa's integer part in the exponent form (7 less the sign and
// the decimals, which may be zero or negative).
int MantissaMagnitudeExponent(bool negative, int decimals) {
    // With twelve decimals a positive mantissa gets e = -5, so it must lie from 1e-6 to 1e-5, as
    // 0.000001000000 does.
    return 7 - (negative ? 1 : 0) - decimals;
}

std::string Quoted(std::u16string_view text) {
    return '"' + Printable(text) + '"';
}

// Checks the exponent form "MANTISSA e K" once the mantissa has been read.
std::optional<std::string> CheckExponentForm(std::string_view mantissa, std::string_view exponent,
                                             const ResultFormat& format) {
    // Refuses an empty exponent, more than three characters, any non-digit (a sign included) and a
    // leading zero such as "03", so k always parses in full below.
    if (exponent.empty() || exponent.size() > kMaxExponentDigits ||
        DigitsAt(exponent, 0) != exponent.size() || exponent[0] == '0')
        return "its exponent \"" + std::string(exponent) +
               "\" is not a decimal number without sign or leading zero";
    int k = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), k);
    // The smallest k whose plain text of k + 8 characters exceeds the limit: a limit of 10 gives
    // 3, so "1.000000e2" is refused.
    const int lowest = format.plainLengthLimit + 1 - kExponentOffset;
    if (k < lowest || k >= kOverflowExponent)
        return "its exponent " + std::to_string(k) + " lies outside " + std::to_string(lowest) +
               " to " + std::to_string(kOverflowExponent - 1);

    // The mantissa holds at least one integer digit here; a zero mantissa has magnitude 0 and
    // fails the lower bound.
    const bool negative = mantissa.front() == '-';
    const std::string_view magnitudeText = negative ? mantissa.substr(1) : mantissa;
    double magnitude = 0;
    std::from_chars(magnitudeText.data(), magnitudeText.data() + magnitudeText.size(), magnitude);
    const int e = MantissaMagnitudeExponent(negative, format.decimals);
    if (magnitude < PowerOfTen(e - 1) || magnitude > PowerOfTen(e))
        return "its mantissa " + std::string(mantissa) + " lies outside 1e" +
               std::to_string(e - 1) + " to 1e" + std::to_string(e) + " in magnitude";
    return std::nullopt;
}

} // namespace

std::size_t MaxResultTextLength(const ResultFormat& format) {
    std::size_t longest =
        std::max<std::size_t>(static_cast<std::size_t>(format.plainLengthLimit), kWords[1].size());
    for (bool negative : {false, true}) {
        const int e = MantissaMagnitudeExponent(negative, format.decimals);
        // A magnitude up to 10^e needs e + 1 integer digits, or a single one when e is zero or
        // negative; with six decimals either sign gives a 9-character mantissa, and with "e" and
        // three digits, 13.
        const std::size_t integerDigits = static_cast<std::size_t>(std::max(e, 0)) + 1;
        const std::size_t mantissa =
            (negative ? 1 : 0) + integerDigits + 1 + static_cast<std::size_t>(format.decimals);
        longest = std::max(longest, mantissa + 1 + kMaxExponentDigits);
    }
    return longest;
}

std::optional<std::string> CheckResultText(std::u16string_view text, const ResultFormat& format) {
    if (std::find(kWords.begin(), kWords.end(), text) != kWords.end()) return std::nullopt;
    const std::optional<std::string> ascii = AsAscii(text);
    if (!ascii) return Quoted(text) + " holds a character outside ASCII";
    const std::string_view t = *ascii;

    // [-] digits "." decimals [e exponent]
    std::size_t pos = t.starts_with('-') ? 1 : 0;
    const std::size_t integerDigits = DigitsAt(t, pos);
    // Refuses a missing integer part (".5", "+3") and a leading zero ("03"), while a lone "0"
    // passes.
    if (integerDigits == 0 || (integerDigits > 1 && t[pos] == '0'))
        return Quoted(text) + " does not start with a number's integer digits";
    pos += integerDigits;
    if (pos == t.size() || t[pos] != '.') return Quoted(text) + " has no decimal point";
    ++pos;
    const std::size_t decimals = DigitsAt(t, pos);
    if (decimals != static_cast<std::size_t>(format.decimals))
        return Quoted(text) + " has " + std::to_string(decimals) + " decimals, not " +
               std::to_string(format.decimals);
    pos += decimals;

    if (pos == t.size()) {
        if (t.size() <= static_cast<std::size_t>(format.plainLengthLimit)) return std::nullopt;
        return Quoted(text) + " is a plain text longer than " +
               std::to_string(format.plainLengthLimit) + " characters";
    }
    // A blank, a comma or an upper-case "E" after the decimals refuses the text.
    if (t[pos] != 'e') return Quoted(text) + " goes on after its decimals with something else";
    if (auto error = CheckExponentForm(t.substr(0, pos), t.substr(pos + 1), format))
        return Quoted(text) + ": " + *error;
    if (t.size() > MaxResultTextLength(format))
        return Quoted(text) + " is longer than " + std::to_string(MaxResultTextLength(format)) +
               " characters";
    return std::nullopt;
}

std::string Printable(std::u16string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'\\') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(c >> shift) & 0xF];
    }
    return out;
}

} // namespace zk::fuzz
