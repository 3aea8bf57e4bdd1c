// The text layer of scripts: how a script line splits into words, how UTF-8 script text becomes
// the UTF-16 text of the program and back, and how a text is written as a script word.
//
// A line is a list of words separated by blanks (spaces, tabs). A word that holds blanks, or is
// empty, is written in double quotes; inside quotes \" is a quote, \\ a backslash and \n a line
// break. Blank lines and lines whose first non-blank character is # hold no words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "unicode/unicode.h"

namespace zk::script {

// Why a line cannot be carried out; the driver prefixes it with the line number.
struct LineError {
    std::string message;
};

// Script text is UTF-8; the program's text UTF-16.
using unicode::Utf16ToUtf8;
using unicode::Utf8ToUtf16;

// A text written as a quoted script word, in UTF-8: "a \"b\"\n" for a "b" and a line break.
std::string QuoteWord(std::u16string_view text);

// An integer in decimal, independent of any locale.
std::string Decimal(int value);
std::string Decimal(std::uint64_t value);

// A script line's number: counted in 64 bits, which no script of any real size can exhaust.
using LineNumber = std::uint64_t;

// The words of one line (a trailing carriage return is ignored); no words for a blank or
// comment line. Fails on invalid UTF-8, an unterminated quote, an unknown escape, a quote inside
// an unquoted word, or a closing quote followed by something other than a blank.
std::variant<std::vector<std::u16string>, LineError> SplitWords(std::string_view line);

} // namespace zk::script
