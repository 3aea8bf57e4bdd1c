// The fuzzers' oracle for result texts: whether a text is one that the number rules can write in
// a given format, checked from the text alone.
//
// A result text is "Infinity", "-Infinity", "Undefined", or a fixed-point text with exactly the
// format's decimals: plain when it fits the format's plain-length limit, otherwise a mantissa,
// "e" and a decimal exponent k. The exponent form stands for a plain text of k + 8 characters,
// longer than the limit, so k runs from limit - 7 up to 306; and since the sign counts among those
// characters, the mantissa's magnitude lies between 10^(e-1) and 10^e, with e = 7 - sign -
// decimals (1.000000 to 10.000000 for a positive value in the default format, 0.100000 to
// 1.000000 for a negative one; the upper end only by rounding).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "frame/number_text.h"

namespace zk::fuzz {

// Why `text` is not a result text of `format`; nothing when it is one.
std::optional<std::string> CheckResultText(std::u16string_view text, const ResultFormat& format);

// The longest result text the format can write: its plain-length limit, or its longest exponent
// form (mantissa, "e", three exponent digits), or "-Infinity".
std::size_t MaxResultTextLength(const ResultFormat& format);

// The text as printable ASCII, for messages (other characters as \uXXXX).
std::string Printable(std::u16string_view text);

} // namespace zk::fuzz
