// number_agreement: prints what the number rules make of the number fuzzer's corpus files and of
// a fixed bank of doubles, one line per case, so that two builds (native and WebAssembly) can be
// shown to agree to the bit (tests/web/number_agreement.py compares them).
//
//   number_agreement CORPUS_FILE...
//
// A corpus file is read as the number fuzzer reads it: a field text (byte 0xFF and two more bytes
// are one UTF-16 unit, high byte first; any other byte a Latin-1 character), then optionally a 0
// byte, the 8 bytes of a double (little-endian) and a byte choosing its format.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/number_text.h"

namespace {

constexpr ResultFormat kFormats[] = {kDefaultResultFormat, kTwoDecimalResultFormat,
                                     kTwelveDecimalResultFormat};

// (The web build's C++ library has no std::bit_cast.)
unsigned long long Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Every text the rules write for the value.
void PrintWritten(double value) {
    std::printf(" %016llx", Bits(value));
    for (const ResultFormat& format : kFormats)
        std::printf(" %s", Narrow(FormatResultText(value, format)).c_str());
    if (std::isfinite(value)) {
        const std::u16string shortest = ShortestNumberText(value);
        std::printf(" %s %s %016llx", Narrow(FixedNumberText(value, 6)).c_str(),
                    Narrow(shortest).c_str(), Bits(ParseFieldNumber(shortest)));
    }
    std::printf("\n");
}

void PrintCorpusFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::u16string text;
    std::size_t i = 0;
    for (; i < bytes.size() && bytes[i] != 0; ++i) {
        if (bytes[i] == 0xFF && i + 2 < bytes.size()) {
            text += static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i + 2]);
            i += 2;
        } else {
            text += static_cast<char16_t>(bytes[i]);
        }
    }
    std::printf("%s:", path);
    PrintWritten(ParseFieldNumber(text));
    if (i + 8 < bytes.size()) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = bits << 8 | bytes[i + 1 + static_cast<std::size_t>(b)];
        std::printf("%s (value):", path);
        PrintWritten(FromBits(bits));
    }
}

// Doubles of every magnitude and digit pattern, the same in every run (a fixed 64-bit LCG).
void PrintBank() {
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (int n = 0; n < 4000; ++n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::printf("bank %d:", n);
        PrintWritten(FromBits(state));
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        PrintCorpusFile(argv[i]);
    PrintBank();
    return 0;
}
