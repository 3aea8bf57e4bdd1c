/*
 * Tests the number reader ParseFieldNumber and the three writers FormatResultText, FixedNumberText
 * and ShortestNumberText. The reading tests fix what a field's text yields: the longest ASCII
 * number at its start after C white space, zero when there is none, the sign of zero kept, correct
 * rounding for any number of digits, and infinity or signed zero out of range. The formatting
 * tests fix how a ResultFormat's decimals and plain length limit choose among four outputs: plain
 * text, an exponent form whose exponent comes from the plain text's length, Infinity, and
 * Undefined. A seeded property test checks this rule against std::to_chars over thousands of
 * doubles. A last fixture runs under a comma-decimal locale to show that neither reading nor
 * writing follows it.
 */
#include "frame/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
// denorm_min is 2^-1074, the smallest positive double.
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

// Each character becomes one UTF-16 unit. It is used only on texts FormatResultText wrote, which
// are ASCII.
std::u16string Widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}
// Units past ASCII become '?', so results compare and print as std::string in failure reports.
std::string Narrow(const std::u16string& text) {
    std::string ascii;
    for (char16_t c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

// Joins pieces of text. (A literal added to a temporary string trips a false -Wrestrict in
// g++ 12 at -O3.)
std::u16string Join(std::initializer_list<std::u16string_view> pieces) {
    std::u16string text;
    for (std::u16string_view piece : pieces)
        text += piece;
    return text;
}

std::u16string Repeat(char16_t c, std::size_t count) {
    return std::u16string(count, c);
}

// Doubles compared bit for bit, so that -0 and +0 differ.
void ExpectSameDouble(double expected, double actual) {
    // EXPECT_EQ on doubles would treat -0.0 and +0.0 as equal. Comparing the 64-bit patterns tells
    // them apart.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
        << "expected " << expected << ", got " << actual;
}

struct ReadCase {
    std::u16string text;
    double value;
};

void ExpectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        // The trace names the text, so a failure inside the loop says which case it was.
        SCOPED_TRACE("text \"" + Narrow(c.text) + "\"");
        ExpectSameDouble(c.value, ParseFieldNumber(c.text));
    }
}

// ---- Reading ---------------------------------------------------------------------------------

TEST(ParseFieldNumber, ReadsTheNumberAtTheStartAndIgnoresTheRest) {
    // The number read is an optional sign, digits with at most one point, and an exponent. Reading
    // stops at the first character that cannot extend it, so 1.5e2.5 stops at the second point and
    // gives 150.
    ExpectReads({
        {u"12", 12},
        {u"12.", 12},
        {u".5", 0.5},
        {u"1.5.", 1.5},
        {u"12abc", 12},
        {u"1e3", 1000},
        {u"1E2", 100},
        {u"1e+2", 100},
        {u"2.5e-3", 0.0025},
        {u"1e3x", 1000},
        {u"1.5e2.5", 150},
        {u"1 2", 1},
        {u"1,5", 1},
        {u"00012.50", 12.5},
        {u"0.1", 0.1},
        {u"-12.25", -12.25},
        {u"+.5", 0.5},
        {u"-.5", -0.5},
    });
}

// A sign or point with no digit reads 0, and only one sign is allowed, so +-1 and --1 read 0.
TEST(ParseFieldNumber, TextWithoutANumberAtItsStartReadsZero) {
    ExpectReads({
        {u"", 0},
        {u".", 0},
        {u"-", 0},
        {u"+", 0},
        {u"ee", 0},
        {u"e5", 0},
        {u".e5", 0},
        {u"  ", 0},
        {u"abc12", 0},
        {u"+-1", 0},
        {u"--1", 0},
        {u"- 1", 0},
        {u"-.", 0},
    });
}

// Only the six C white-space characters are skipped. A Unicode space stops the reading before the
// digit, giving 0.
TEST(ParseFieldNumber, SkipsOnlyTheCWhiteSpaceBeforeTheNumber) {
    ExpectReads({
        {u" \t\n\v\f\r42", 42},
        {u"   -3", -3},
        {u"\u00a05", 0}, // no-break space
        {u"\u30005", 0}, // ideographic space
        {u"\u20035", 0}, // em space
    });
}

// An e followed by no digit, even after a sign, ends the number before the e: 2.5e+-3 gives 2.5.
TEST(ParseFieldNumber, AnExponentWithoutDigitsIsNotPartOfTheNumber) {
    ExpectReads({
        {u"1e", 1},
        {u"1e+", 1},
        {u"1e-", 1},
        {u"1E-x", 1},
        {u"2.5e+-3", 2.5},
        {u"7e 3", 7},
    });
}

// strtod would take the infinity, NaN and hexadecimal forms. Here inf and nan are not numbers, and
// 0x1A is the number 0 ended by the x, so all read 0.
TEST(ParseFieldNumber, WhatOnlyACLibraryWouldAcceptReadsZero) {
    ExpectReads({
        {u"inf", 0},
        {u"-inf", 0},
        {u"infinity", 0},
        {u"INF", 0},
        {u"nan", 0},
        {u"NaN(123)", 0},
        {u"0x1A", 0},
        {u"0X1p3", 0},
    });
}

TEST(ParseFieldNumber, OnlyAsciiDigitsAreDigits) {
    ExpectReads({
        {u"\uff11\uff12", 0}, // fullwidth 12
        {u"\u0663", 0},       // Arabic-Indic 3
        {u"1\u0663", 1},      // the Arabic-Indic digit ends the number
        {u"\u0966\u0967", 0}, // Devanagari 01
        {u"2\uff0e5", 2},     // fullwidth full stop is not a point
        {u"\u22125", 0},      // minus sign U+2212 is not a sign
    });
}

// A zero mantissa stays zero with its sign whatever its exponent, even one too long for any
// integer type.
TEST(ParseFieldNumber, KeepsTheSignOfZero) {
    ExpectReads({
        {u"-0", -0.0},
        {u"-0.000e5", -0.0},
        {u"+0", 0.0},
        {u"0e99999999999999999999", 0.0},
        {u"-0e-99999999999999999999", -0.0},
    });
}

// Out of range, the value becomes infinity or zero with the text's sign. The halfway point between
// kMax and 2^1024 lies between the two 1.79769...e308 texts, so the first rounds down to kMax and
// the second up to infinity.
TEST(ParseFieldNumber, BeyondTheRangeOfADoubleReadsInfinityOrZeroOfItsSign) {
    ExpectReads({
        {u"1e309", kInf},
        {u"-1e309", -kInf},
        {u"1e99999999999999999999999", kInf},
        {u"-123456789e99999999999999999999999", -kInf},
        {u"1.7976931348623158e308", kMax}, // rounds down to the largest double
        {u"1.7976931348623159e308", kInf}, // rounds up past it
        {u"-1.7976931348623159e308", -kInf},
        {u"1e-400", 0.0},
        {u"-1e-400", -0.0},
        {u"1e-99999999999999999999999", 0.0},
        {u"-0.0000001e-99999999999999999999", -0.0},
    });
}

TEST(ParseFieldNumber, RoundsSubnormalsCorrectly) {
    // 2^-1075 lies exactly halfway between zero and the smallest subnormal: ties go to zero,
    // anything above goes to the subnormal.
    const std::u16string half =
        u"2.470328229206232720882843964341106861825299013071623822127928412503377536351043759326"
        u"4991818081799618989828234772285886546332835517796989819938739800539093906315035659515"
        u"5702263922908583924491051844359318028499365361525003193704576782492193656236698636584"
        u"8075700158576926990370631192827955855133292783433840935197801553124659726357957462276"
        u"6465272827220056374006485499977096599470454020828166226237857393450736339007967761930"
        u"5775067401763246736009689513405355374585166611342237666786041621596804619144672918403"
        u"0053005753084904876539171138659164623952491262365388187963623937328042389101867234849"
        u"7668235089863388587925628302755995657524455507255189313690836254779186948667994968324"
        u"049705821028513185451396213837722826145437693412532098591327667236328125";
    // Cut to 17 digits, half becomes 2.4703282292062328e-324, which lies above the tie and so
    // rounds up, as 3e-324 does. The last case is the largest subnormal.
    ExpectReads({
        {Join({half, u"e-324"}), 0.0},
        {Join({u"-", half, u"e-324"}), -0.0},
        {Join({half, u"000000000000000000000000000001e-324"}), kMinSubnormal},
        {u"2.4703282292062328e-324", kMinSubnormal},
        {u"3e-324", kMinSubnormal},
        {u"4.9406564584124654e-324", kMinSubnormal},
        {u"-5e-324", -kMinSubnormal},
        {u"1e-310", 1e-310},
        {u"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
    });
}

TEST(ParseFieldNumber, RoundsLongDigitStringsCorrectly) {
    // 2^53 + 1 lies halfway between two doubles; a far-off non-zero digit decides the rounding.
    const std::u16string halfway = u"9007199254740993.";
    // With 600 zeros the tie remains and goes to the even 2^53; a 1 after them tips the value to
    // 2^53 + 2. The third text is 10^-1998 times 10^1997, which is 0.1, and the fourth is 10^1000
    // scaled back to 1.
    ExpectReads({
        {Join({halfway, Repeat(u'0', 600)}), 9007199254740992.0},
        {Join({halfway, Repeat(u'0', 600), u"1"}), 9007199254740994.0},
        {Join({u"0.", Repeat(u'0', 1997), u"1e1997"}), 0.1},
        {Join({u"1", Repeat(u'0', 1000), u"e-1000"}), 1.0},
        {Join({Repeat(u'0', 800), u"7"}), 7.0},
    });
}

TEST(ParseFieldNumber, ReadsWholeFieldsOf499CharactersAndMore) {
    // The longest text a field hands over, its last digit deciding the rounding.
    const std::u16string field = Join({u"9007199254740993.", Repeat(u'0', 481), u"1"});
    // The 17 characters of 2^53 + 1 and its point, 481 zeros and the deciding 1 make 499.
    ASSERT_EQ(field.size(), 499u);
    ExpectSameDouble(9007199254740994.0, ParseFieldNumber(field));
    // Longer texts are read whole; cutting them is the reader's business.
    ExpectSameDouble(9007199254740994.0, ParseFieldNumber(Join({field, Repeat(u'0', 500)})));
    // Trailing blanks after the number are ignored, however many there are.
    ExpectSameDouble(-1.0, ParseFieldNumber(Join({u"-1", Repeat(u' ', 2000)})));
    // All 499 leading blanks are skipped before the digit.
    ExpectSameDouble(5.0, ParseFieldNumber(Join({Repeat(u' ', 499), u"5"})));
}

// ---- Result text -----------------------------------------------------------------------------

struct FormatCase {
    double value;
    std::u16string text;
};

void ExpectTexts(const ResultFormat& format, const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        // The hexadecimal form shows the exact bits that decide a rounding, which the decimal
        // print can hide.
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c.value << std::defaultfloat
                                        << " (" << c.value << ")");
        EXPECT_EQ(Narrow(c.text), Narrow(FormatResultText(c.value, format)));
    }
}

double Divide(double a, double b) {
    return a / b;
} // keeps the division at run time

TEST(FormatResultText, ShowsShortTextsPlainAndLongOnesWithAnExponent) {
    // The default format writes plain text with six decimals while it is at most 10 characters. A
    // longer text gets an exponent equal to its length minus 8, with the value divided by that
    // power of ten as the mantissa. The sign counts: -100 is -100.000000, 11 characters, so
    // exponent 3 and mantissa -0.1.
    ExpectTexts(kDefaultResultFormat, {
                                          {3.125, u"3.125000"},
                                          {0.5, u"0.500000"},
                                          {-99.5, u"-99.500000"},
                                          {999.999999, u"999.999999"},
                                          {-99.9999994, u"-99.999999"},
                                          {1000, u"1.000000e3"},
                                          {-100, u"-0.100000e3"},
                                          {12345.678, u"1.234568e4"},
                                          {-999.123456, u"-0.999123e3"},
                                          {-12345.5, u"-0.123455e5"},
                                          {123456789, u"1.234568e8"},
                                          {-1234567.5, u"-0.123457e7"},
                                          {1e16, u"1.000000e16"},
                                          {1e22, u"1.000000e22"},
                                      });
}

TEST(FormatResultText, CountsTheLengthOfTheRoundedText) {
    // The length is taken after rounding. 999.9999996 becomes 1000.000000, 11 characters, and gets
    // an exponent; 99.9999995 becomes 100.000000 and stays plain at 10.
    ExpectTexts(kDefaultResultFormat, {
                                          {999.9999994, u"999.999999"},
                                          {999.9999995, u"999.999999"}, // just below the half
                                          {999.9999996, u"1.000000e3"},
                                          {99.9999995, u"100.000000"},
                                          {-99.9999996, u"-0.100000e3"},
                                          {-999.99999, u"-1.000000e3"},
                                          {-999999.5, u"-1.000000e6"},
                                          {-9999999.5, u"-1.000000e7"},
                                      });
}

// The mantissa is rounded to the format's decimals on its own, so one that lies within half a
// unit of 10 shows as 10.000000.
TEST(FormatResultText, RoundsTheMantissaOnItsOwn) {
    // 9999.9996 is 9999.999600 in plain text, 11 characters, so exponent 3. Its mantissa 9.9999996
    // then rounds to 10.000000, and the exponent stays at 3.
    ExpectTexts(kDefaultResultFormat, {
                                          {9999.9994, u"9.999999e3"},
                                          {9999.9995, u"9.999999e3"},
                                          {9999.9996, u"10.000000e3"},
                                          {9999.999999, u"10.000000e3"},
                                          {9999999.5, u"9.999999e6"},
                                          {99999999.5, u"10.000000e7"},
                                      });
}

TEST(FormatResultText, NeverShowsSmallMagnitudesWithAnExponent) {
    // Plain text for any magnitude under 1 has at most 9 characters, so tiny values never get an
    // exponent; they round to zeros that keep the sign.
    ExpectTexts(kDefaultResultFormat, {
                                          {0.0000001, u"0.000000"},
                                          {0.0000005, u"0.000000"}, // just below the half
                                          {-0.0000004, u"-0.000000"},
                                          {-0.00000051, u"-0.000001"},
                                          {0.0, u"0.000000"},
                                          {-0.0, u"-0.000000"},
                                          {kMinSubnormal, u"0.000000"},
                                          {-kMinSubnormal, u"-0.000000"},
                                      });
}

TEST(FormatResultText, ShowsHugeValuesAsInfinityOfTheirSign) {
    // A plain text long enough for exponent 307 shows as infinity of its sign. 1e306 has 314
    // characters and gets exponent 306, but -1e306 has 315 with the sign and so becomes -Infinity.
    ExpectTexts(kDefaultResultFormat, {
                                          {9e306, u"9.000000e306"},
                                          {9.999999e306, u"9.999999e306"},
                                          {1e306, u"1.000000e306"},
                                          {-9e305, u"-0.900000e306"},
                                          {-9.9999995e305, u"-1.000000e306"},
                                          // The double nearest 10^307 lies just below it.
                                          {1e307, u"10.000000e306"},
                                          {std::nextafter(1e307, kInf), u"Infinity"},
                                          {2e307, u"Infinity"},
                                          {kMax, u"Infinity"},
                                          {-1e306, u"-Infinity"},
                                          {-2e306, u"-Infinity"},
                                          {-kMax, u"-Infinity"},
                                          {Divide(5, 0), u"Infinity"},
                                          {Divide(-5, 0), u"-Infinity"},
                                      });
}

TEST(FormatResultText, ShowsUndefinedForWhatIsNotANumber) {
    // 0/0 at run time gives a NaN. Its negation and the library's quiet NaN check that any NaN bit
    // pattern shows the same.
    const double nan = Divide(0, 0);
    ExpectTexts(kDefaultResultFormat, {
                                          {nan, u"Undefined"},
                                          {-nan, u"Undefined"},
                                          {std::numeric_limits<double>::quiet_NaN(), u"Undefined"},
                                      });
    ExpectTexts(kTwelveDecimalResultFormat, {{nan, u"Undefined"}});
}

TEST(FormatResultText, TwoDecimalFormat) {
    // Here too the plain text may have 10 characters. kMax has 309 digits, so 312 characters give
    // exponent 304 and mantissa 17976.93; the minus sign pushes -kMax to exponent 305.
    ExpectTexts(kTwoDecimalResultFormat, {
                                             {9999999.99, u"9999999.99"},
                                             {10000000.00, u"10000.00e3"},
                                             {17520000, u"17520.00e3"},
                                             {-17520000, u"-1752.00e4"},
                                             {0.125, u"0.12"}, // halves round to even
                                             {0.375, u"0.38"},
                                             {0.015, u"0.01"}, // stored just below the half
                                             {1234.565, u"1234.57"},
                                             {-0.004, u"-0.00"},
                                             {1e300, u"10000.00e296"},
                                             {1e308, u"10000.00e304"},
                                             {kMax, u"17976.93e304"},
                                             {-kMax, u"-1797.69e305"},
                                         });
}

TEST(FormatResultText, TwelveDecimalFormat) {
    // Plain text shows the stored double's exact decimals, so 123456789.123456789 ends in 791043.
    // With twelve decimals 1e10 has 24 characters and gets exponent 16, and 1e301 reaches 307,
    // which is Infinity.
    ExpectTexts(kTwelveDecimalResultFormat, {
                                                {3.125, u"3.125000000000"},
                                                {1.0 / 3, u"0.333333333333"},
                                                {6e-13, u"0.000000000001"},
                                                {2e-13, u"0.000000000000"},
                                                {123456789.123456789, u"123456789.123456791043"},
                                                {1e10, u"0.000001000000e16"},
                                                {12345678901.5, u"0.000001234568e16"},
                                                {-1e10, u"-0.000000100000e17"},
                                                {1e300, u"0.000001000000e306"},
                                                {1e301, u"Infinity"},
                                                {-1e300, u"-Infinity"},
                                            });
}

TEST(FormatResultText, KeepsDecimalsWithinWhatItCanWrite) {
    // Decimal counts are clamped: -4 writes no point, and 60 decimals come out as 40, rounded from
    // 0.1's exact binary value.
    EXPECT_EQ("3", Narrow(FormatResultText(3.125, {-4, 10})));
    EXPECT_EQ("0.1000000000000000055511151231257827021182",
              Narrow(FormatResultText(0.1, {60, 50})));
}

// For doubles of every magnitude: the plain text is shown exactly when it fits, and the
// exponent form, read back, gives the value to within the rounding of its mantissa.
class FormatProperty : public testing::TestWithParam<ResultFormat> {};

// to_chars in fixed form is the independent reference for plain text. The 400 characters hold
// kMax's 309 digits with sign, point and twelve decimals.
std::string PlainText(double value, int decimals) {
    std::string text(400, '\0');
    auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                             std::chars_format::fixed, decimals)
                   .ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

std::vector<double> SampleDoubles() {
    // The fixed seed gives the same sample on each run. Half the values are a mantissa in [1, 10)
    // times 10^-12 to 10^309, alternating in sign, to sweep every plain length. The rest are
    // random bit patterns, kept only when finite.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 309);
    std::vector<double> values;
    while (values.size() < 4000) {
        const double scaled = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(values.size() % 2 ? -scaled : scaled);
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) values.push_back(bits);
    }
    return values;
}

TEST_P(FormatProperty, PlainWhenItFitsAndExponentFormReadsBack) {
    const ResultFormat format = GetParam();
    for (double value : SampleDoubles()) {
        // 10^309 is past the double range, so some scaled values are infinite and are skipped.
        if (!std::isfinite(value)) continue;
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << value);
        const std::string plain = PlainText(value, format.decimals);
        const std::string text = Narrow(FormatResultText(value, format));
        const int length = static_cast<int>(plain.size());
        if (length <= format.plainLengthLimit) {
            ASSERT_EQ(plain, text);
            continue;
        }
        // The exponent is the plain text's length minus 8, and from 307 on the value shows as
        // infinity of its sign.
        const int exponent = length - 8;
        if (exponent >= 307) {
            ASSERT_EQ(value > 0 ? "Infinity" : "-Infinity", text);
            continue;
        }
        const auto e = text.find('e');
        ASSERT_NE(e, std::string::npos) << text;
        ASSERT_EQ(std::to_string(exponent), text.substr(e + 1));
        // The point must sit exactly decimals characters before the e, so the mantissa carries the
        // format's decimals.
        ASSERT_EQ(text.find('.'), e - 1 - static_cast<std::size_t>(format.decimals)) << text;
        const double readBack = ParseFieldNumber(Widen(text));
        // The mantissa's last decimal is worth 10^(exponent - decimals), so reading back may be
        // off by half of that, slightly widened. A relative 1e-15 covers the double arithmetic.
        const double tolerance =
            0.5 * std::pow(10.0, exponent - format.decimals) * (1 + 1e-9) + std::abs(value) * 1e-15;
        ASSERT_LE(std::abs(readBack - value), tolerance) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatProperty,
                         testing::Values(kDefaultResultFormat, kTwoDecimalResultFormat,
                                         kTwelveDecimalResultFormat),
                         [](const testing::TestParamInfo<ResultFormat>& info) {
                             // Gives the cases names such as 6Decimals.
                             return std::to_string(info.param.decimals) + "Decimals";
                         });

// ---- Texts that read back exactly --------------------------------------------------------------

TEST(NumberText, FixedTextIsCorrectlyRounded) {
    EXPECT_EQ("0.125000", Narrow(FixedNumberText(0.125, 6)));
    // A tie rounds to even, on the exact binary value.
    EXPECT_EQ("0.12", Narrow(FixedNumberText(0.125, 2)));
    EXPECT_EQ("0.13", Narrow(FixedNumberText(0.13, 2)));
    // A negative value that rounds to zero keeps its minus sign, as printf's %f does.
    EXPECT_EQ("-0.000000", Narrow(FixedNumberText(-1e-9, 6)));
    // With no decimals kMax is written as its exact 309-digit integer, not limited to 17
    // significant digits.
    EXPECT_EQ("179769313486231570814527423731704356798070567525844996598917476803157260780028538760"
              "589558632766878171540458953514382464234321326889464182768467546703537516986049910576"
              "551282076245490090389328944075868508455133942304583236903222948165808559332123348274"
              "797826204144723168738177180919299881250404026184124858368",
              Narrow(FixedNumberText(kMax, 0)));
}

// A value that is a whole number of its last decimal (3, 0.25, -0.0) is written from that whole
// number rather than by the general conversion: its text is still exactly the C library's, the
// sign of zero and the leading zeros included, and so is the text of the values beside it that
// are not.
TEST(NumberText, WholeNumbersOfTheLastDecimalAreWrittenAsTheCLibraryWritesThem) {
    const double values[] = {0.0,    -0.0,         3.0,    -3.0,   0.25,  -0.5,   12.125,
                             1500.0, 0x1p53 - 1,   0x1p53, 1e22,   0.001, 4.5e15, 2.5,
                             0.0625, 1.0 / 1024.0, -7e-5,  123.75, 1e-20, 9.5e-7};
    // snprintf with %.*f at 0 to 24 decimals is the reference for every digit, sign and leading
    // zero.
    for (double value : values) {
        for (int decimals = 0; decimals <= 24; ++decimals) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            EXPECT_EQ(Narrow(FixedNumberText(value, decimals)), expected)
                << value << " with " << decimals << " decimals";
        }
    }
    EXPECT_EQ(Narrow(FormatResultText(3.0, kDefaultResultFormat)), "3.000000");
    EXPECT_EQ(Narrow(FormatResultText(-0.0, kTwoDecimalResultFormat)), "-0.00");
    // 1500 * 8 * 30 is 360000, whose plain text 360000.000000 has 13 characters, so exponent 5.
    EXPECT_EQ(Narrow(FormatResultText(1500.0 * 8.0 * 30.0, kDefaultResultFormat)), "3.600000e5");
}

TEST(NumberText, ShortestTextReadsBackAsTheSameDouble) {
    // Each shortest text must read back to the same bits, kMax and the smallest subnormal
    // included.
    for (double value : {4.7e-09, 0.1, 1.0 / 3.0, -2.5e-300, kMax, kMinSubnormal, 123456.789}) {
        const std::u16string text = ShortestNumberText(value);
        SCOPED_TRACE(Narrow(text));
        ExpectSameDouble(value, ParseFieldNumber(text));
    }
    // The exponent is written with two digits, as e-09.
    EXPECT_EQ("4.7e-09", Narrow(ShortestNumberText(4.7e-09)));
    EXPECT_EQ("0.1", Narrow(ShortestNumberText(0.1)));
}

// ---- Locale ---------------------------------------------------------------------------------

class UnderCommaDecimalLocale : public testing::Test {
  protected:
    void SetUp() override {
        // The next setlocale call may overwrite the name this one returns, so it is copied before
        // switching; TearDown restores it.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // Where the locale is not installed, the test is skipped rather than failed.
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (locale-gen de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

  private:
    std::string saved_;
};

// Under a comma decimal separator, reading still stops at the comma and writing still uses a
// point.
TEST_F(UnderCommaDecimalLocale, NumbersReadAndShowAsEverywhereElse) {
    ExpectSameDouble(1.5, ParseFieldNumber(u"1.5"));
    ExpectSameDouble(1.0, ParseFieldNumber(u"1,5"));
    ExpectSameDouble(-2500.0, ParseFieldNumber(u" -2.5e3"));
    EXPECT_EQ("3.125000", Narrow(FormatResultText(3.125, kDefaultResultFormat)));
    EXPECT_EQ("1.234568e4", Narrow(FormatResultText(12345.678, kDefaultResultFormat)));
    EXPECT_EQ("0.12", Narrow(FormatResultText(0.125, kTwoDecimalResultFormat)));
}

} // namespace
