// The number rules every calculator shares: how the text of an input field becomes a double and
// how a computed double becomes the text shown in an output field.
#pragma once

#include <string>
#include <string_view>

// How a result is written: the decimals of the fixed-point text and the longest fixed-point text
// shown as it is; a longer text switches to the exponent form.
struct ResultFormat {
    int decimals;
    int plainLengthLimit;
};

inline constexpr ResultFormat kDefaultResultFormat{6, 10};
inline constexpr ResultFormat kTwoDecimalResultFormat{2, 10};
inline constexpr ResultFormat kTwelveDecimalResultFormat{12, 23};

// Reads the number at the start of a field text: leading white space, an optional sign, digits
// with an optional point and fraction, an optional exponent. The rest of the text is ignored; a
// text with no number at its start reads 0. A magnitude too large for a double reads as infinity
// of its sign, one too small as zero of its sign. Only ASCII digits count.
double ParseFieldNumber(std::u16string_view text);

// Writes a result: fixed-point with the format's decimals while that text fits the plain-length
// limit, otherwise a mantissa and a decimal exponent ("1.234568e4"). Infinities and results too
// large to show read "Infinity" or "-Infinity"; a result that is not a number reads "Undefined".
std::u16string FormatResultText(double value, const ResultFormat& format);

// A finite value as fixed-point text with the given decimals (0 to 40), rounded correctly.
std::u16string FixedNumberText(double value, int decimals);

// The shortest text that reads back (ParseFieldNumber) as exactly this finite value, in
// exponent form where that is shorter ("4.7e-09").
std::u16string ShortestNumberText(double value);
