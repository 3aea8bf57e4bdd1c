/*
 * Times ParseFieldNumber on field texts of several shapes and lengths, and FormatResultText in the
 * default result format on several values. Each case is a benchmark captured with its own input.
 */
#include "frame/number_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The longest text a field hands over: a number with a long fraction.
std::u16string LongFieldText() {
    // Fills 499 sevens, then overwrites the first six with "1234.5", so the text is "1234.5"
    // followed by 493 sevens.
    std::u16string text(499, u'7');
    text.replace(0, 6, u"1234.5");
    return text;
}

// The text is captured by value when the case is registered, so each iteration times only the
// parse.
void ParseFieldNumberBench(benchmark::State& state, std::u16string text) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFieldNumber(text));
}

BENCHMARK_CAPTURE(ParseFieldNumberBench, integer, std::u16string(u"230"));
BENCHMARK_CAPTURE(ParseFieldNumberBench, fraction, std::u16string(u"0.85"));
BENCHMARK_CAPTURE(ParseFieldNumberBench, longer, std::u16string(u"12345.678"));
BENCHMARK_CAPTURE(ParseFieldNumberBench, field_of_499, LongFieldText());

void FormatResultTextBench(benchmark::State& state, double value) {
    for (auto _ : state) {
        // Marking the value as used in every iteration stops the compiler from treating it as a
        // constant and folding the formatting out of the loop.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatResultText(value, kDefaultResultFormat));
    }
}

BENCHMARK_CAPTURE(FormatResultTextBench, plain, 21.0);
BENCHMARK_CAPTURE(FormatResultTextBench, exponent, 12345.678);
BENCHMARK_CAPTURE(FormatResultTextBench, huge, 1e300);
BENCHMARK_CAPTURE(FormatResultTextBench, negative, -0.5);

} // namespace
