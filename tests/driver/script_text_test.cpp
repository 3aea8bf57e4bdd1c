// The script's text layer: splitting lines into words, quoting, and UTF-8 <-> UTF-16.
#include "display/script/script_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using zk::script::LineError;
using zk::script::SplitWords;
using Words = std::vector<std::u16string>;

// A line that fails to split records a failure and yields no words, which then also fails the
// caller's comparison.
Words WordsOf(std::string_view line) {
    auto result = SplitWords(line);
    if (auto* error = std::get_if<LineError>(&result)) {
        ADD_FAILURE() << "line " << line << " failed: " << error->message;
        return {};
    }
    return std::get<Words>(result);
}

// Returns the split error's message. When the line splits, it records a failure and returns an
// empty string instead.
std::string ErrorOf(std::string_view line) {
    auto result = SplitWords(line);
    if (auto* error = std::get_if<LineError>(&result)) return error->message;
    ADD_FAILURE() << "line " << line << " was accepted";
    return {};
}

struct SplitCase {
    std::string_view line;
    Words words;
};

// Blanks are spaces and tabs, and a trailing carriage return is dropped. Inside quotes only
// backslash-quote, double backslash and backslash-n are escapes; outside them a backslash stays as
// it is. A # after the first word is an ordinary word.
TEST(SplitWords, SplitsLinesIntoWords) {
    const SplitCase cases[] = {
        {"tap 1144", {u"tap", u"1144"}},
        {"  \ttap \t 1144  ", {u"tap", u"1144"}},
        {"tap 1144\r", {u"tap", u"1144"}},
        {R"(menu "Decimal Point")", {u"menu", u"Decimal Point"}},
        {R"(expect 1144 "")", {u"expect", u"1144", u""}},
        {R"(type "a\"b")", {u"type", u"a\"b"}},
        {R"(type "a\\b")", {u"type", u"a\\b"}},
        {R"(type "a\nb")", {u"type", u"a\nb"}},
        {R"(type "\\n")", {u"type", u"\\n"}},
        {R"(type "#1" # not a comment)", {u"type", u"#1", u"#", u"not", u"a", u"comment"}},
        {R"(type a\b)", {u"type", u"a\\b"}}, // escapes belong to quoted words only
        {R"("" "")", {u"", u""}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(WordsOf(c.line), c.words) << c.line;
}

// A line that is blank, holds only a carriage return, or starts with # after any blanks gives no
// words at all.
TEST(SplitWords, SkipsBlankAndCommentLines) {
    for (std::string_view line : {"", "   ", "\t", "\r", "# exit: 2", "   # indented", "#"})
        EXPECT_TRUE(WordsOf(line).empty()) << '"' << line << '"';
}

TEST(SplitWords, RejectsMalformedLines) {
    struct Case {
        std::string_view line;
        std::string_view error;
    };
    const Case cases[] = {
        {R"(type "abc)", "unterminated quote"},
        {R"(type "abc\")", "unterminated quote"},
        {R"(type "a\tb")", R"(unknown escape "\\t" (a quoted word knows \", \\ and \n))"},
        {R"(type "a"b)", "a closing quote must be followed by a blank"},
        {R"(type "a""")", "a closing quote must be followed by a blank"},
        {R"(type a"b")", "a quote inside a word (quote the whole word)"},
        {"type \xff", "the line is not valid UTF-8"},
        {"# a comment \xff", "the line is not valid UTF-8"},
        {"  # \xc3", "the line is not valid UTF-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.line), c.error) << c.line;
}

// Quoted and bare words alike are decoded. A code point above U+FFFF becomes a surrogate pair in
// the UTF-16 word.
TEST(SplitWords, DecodesUtf8Words) {
    EXPECT_EQ(WordsOf("type \"\xce\xa9 \xe2\x82\xac\" \xf0\x9f\x94\x8c"),
              (Words{u"type", u"\u03a9 \u20ac", u"\U0001F50C"}));
}

// Utf8ToUtf16 and IsValidUtf8 must refuse the same byte strings: stray or missing continuation
// bytes, overlong forms, an encoded surrogate, a value past U+10FFFF and a five-byte lead.
TEST(Utf8ToUtf16, RejectsIllFormedBytes) {
    const std::string_view bad[] = {
        "\x80",             // a continuation byte with no lead
        "\xc3",             // a truncated sequence
        "\xc3\x28",         // a lead followed by a non-continuation
        "\xc0\xaf",         // an overlong "/"
        "\xe0\x80\xaf",     // an overlong "/" in three bytes
        "\xed\xa0\x80",     // an encoded surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
        "\xf8\x88\x80\x80\x80",
    };
    for (std::string_view bytes : bad) {
        EXPECT_FALSE(zk::script::Utf8ToUtf16(bytes).has_value()) << testing::PrintToString(bytes);
        EXPECT_FALSE(zk::unicode::IsValidUtf8(bytes)) << testing::PrintToString(bytes);
    }
}

// One character at an edge of each encoding length, one to four bytes, checks the conversion both
// ways at its bounds.
TEST(Utf8ToUtf16, RoundTripsEveryEncodingLength) {
    const std::u16string text = u"A\u00e9\u0800\uffff\U00010000\U0010FFFF";
    std::string bytes = zk::script::Utf16ToUtf8(text);
    EXPECT_EQ(bytes, "A\xc3\xa9\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf");
    EXPECT_EQ(zk::script::Utf8ToUtf16(bytes), text);
    EXPECT_TRUE(zk::unicode::IsValidUtf8(bytes));
}

// An unpaired surrogate, high or low, in the middle or alone, becomes the same three-byte sequence
// instead of failing the conversion.
TEST(Utf16ToUtf8, ReplacesUnpairedSurrogates) {
    EXPECT_EQ(zk::script::Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xef\xbf\xbd"
                                                                                     "b");
    EXPECT_EQ(zk::script::Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xef\xbf\xbd");
}

// Splitting QuoteWord's output must give the text back: the empty word, blanks, escapes and
// non-ASCII text included.
TEST(QuoteWord, EscapesWhatSplitWordsUnescapes) {
    const std::u16string texts[] = {u"", u"plain", u"two words", u"a \"quoted\" \\ word\n",
                                    u"\u00b5F \U0001F50C"};
    for (const std::u16string& text : texts) {
        std::string line = "w " + zk::script::QuoteWord(text);
        EXPECT_EQ(WordsOf(line), (Words{u"w", text})) << line;
    }
    EXPECT_EQ(zk::script::QuoteWord(u"say \"hi\"\\\n"), R"("say \"hi\"\\\n")");
}

// The digits come out without the C locale's grouping or other decoration.
TEST(Decimal, WritesIntegersWithoutLocale) {
    EXPECT_EQ(zk::script::Decimal(0), "0");
    EXPECT_EQ(zk::script::Decimal(-1), "-1");
    EXPECT_EQ(zk::script::Decimal(1234567), "1234567");
}

// Messages name lines past 2^31 as they are: the counter neither wraps to a negative number nor
// overflows within any script that could be read.
TEST(Decimal, WritesLineNumbersPastTheRangeOfAnInt) {
    // One past INT_MAX must print as 2147483648, and the maximum prints as 18446744073709551615.
    // So LineNumber counts as an unsigned 64-bit integer.
    zk::script::LineNumber line = std::numeric_limits<int>::max();
    ++line;
    EXPECT_EQ(zk::script::Decimal(line), "2147483648");
    EXPECT_EQ(zk::script::Decimal(std::numeric_limits<zk::script::LineNumber>::max()),
              "18446744073709551615");
}

} // namespace
