// The fuzzers' result-text oracle: it must accept every text the number rules write and refuse
// what they never write, or the fuzzers miss findings or report false ones.
#include "result_text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zk::fuzz {
namespace {

struct Case {
    std::u16string_view text;
    ResultFormat format;
    bool accepted;
};

constexpr ResultFormat kDefault = kDefaultResultFormat;
constexpr ResultFormat kTwo = kTwoDecimalResultFormat;
constexpr ResultFormat kTwelve = kTwelveDecimalResultFormat;

constexpr Case kCases[] = {
    // Written by the rules
    {u"3.125000", kDefault, true},
    {u"999.999999", kDefault, true},
    {u"-99.500000", kDefault, true},
    {u"-0.000000", kDefault, true},
    {u"1.000000e3", kDefault, true},
    {u"1.234568e4", kDefault, true},
    {u"-0.999123e3", kDefault, true},
    {u"-0.123455e5", kDefault, true},
    {u"9.000000e306", kDefault, true},
    {u"-0.900000e306", kDefault, true},
    {u"10.000000e3", kDefault, true}, // rounding carried the mantissa to its upper end
    {u"-1.000000e3", kDefault, true},
    {u"Infinity", kDefault, true},
    {u"-Infinity", kDefault, true},
    {u"Undefined", kDefault, true},
    {u"9999999.99", kTwo, true},
    {u"17520.00e3", kTwo, true},
    {u"-1752.00e4", kTwo, true},
    {u"0.000001000000e16", kTwelve, true},
    {u"-0.000000100000e17", kTwelve, true},
    {u"12345.123456789012", kTwelve, true},
    // Never written
    {u"", kDefault, false},
    {u"3.12500", kDefault, false},      // a decimal lost
    {u"3.1250000", kDefault, false},    // one too many
    {u"1000.000000", kDefault, false},  // plain past the limit
    {u"12.", kDefault, false},          // what a person types, not a result
    {u".500000", kDefault, false},      // no integer digit
    {u"03.000000", kDefault, false},    // a leading zero
    {u"+3.000000", kDefault, false},    // a plus sign
    {u"1.000000e2", kDefault, false},   // exponent form for a text that fits
    {u"1.000000e307", kDefault, false}, // past the overflow limit
    {u"1.000000e03", kDefault, false},  // a leading zero in the exponent
    {u"1.000000e-3", kDefault, false},  // a signed exponent
    {u"1.000000e", kDefault, false},    // no exponent digits
    {u"0.999999e3", kDefault, false},   // a positive mantissa below 1
    {u"-1.500000e3", kDefault, false},  // a negative mantissa past 1
    {u"12.000000e3", kDefault, false},  // a positive mantissa past 10
    {u"-0.000000e3", kDefault, false},  // a zero mantissa
    {u"1.000000E3", kDefault, false},   // an upper-case E
    {u"inf", kDefault, false},
    {u"nan", kDefault, false},
    {u"1.#INF00", kDefault, false},
    {u"3.125000 ", kDefault, false},     // a trailing blank
    {u"3,125000", kDefault, false},      // a decimal comma
    {u"3.12\u0660000", kDefault, false}, // an Arabic-Indic digit
    {u"1.234568e4", kTwo, false},        // six decimals where two are due
    {u"1752.00e4", kTwo, false},         // positive two-decimal mantissa below 10^4
    {u"1.000000000000e16", kTwelve, false},
};

TEST(ResultTextCheck, AcceptsWhatTheRulesWriteAndNothingElse) {
    for (const Case& c : kCases) {
        const auto error = CheckResultText(c.text, c.format);
        EXPECT_EQ(!error.has_value(), c.accepted)
            << '"' << Printable(c.text) << "\" with " << c.format.decimals
            << " decimals: " << error.value_or("accepted");
    }
}

// The longest texts: an exponent form (mantissa, "e", three exponent digits) where it is longer
// than the plain-length limit.
TEST(ResultTextCheck, LongestTexts) {
    EXPECT_EQ(MaxResultTextLength(kDefault), std::u16string_view(u"-1.000000e306").size());
    EXPECT_EQ(MaxResultTextLength(kTwo), std::u16string_view(u"100000.00e304").size());
    EXPECT_EQ(MaxResultTextLength(kTwelve), std::u16string_view(u"-123456789.123456789012").size());
}

} // namespace
} // namespace zk::fuzz
