// Building resource bytes by hand for the resource parsers' tests.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/api.h"
#include "resources/module.h"

namespace zk::test {

class ByteWriter {
  public:
    ByteWriter& U8(unsigned v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    ByteWriter& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    ByteWriter& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // A UTF-16 text and its terminator.
    ByteWriter& Text(std::u16string_view text) {
        for (char16_t c : text)
            U16(c);
        return U16(0);
    }
    ByteWriter& Ordinal(unsigned n) { return U16(0xFFFF).U16(n); }
    ByteWriter& Align4() {
        while (bytes_.size() % 4)
            U8(0);
        return *this;
    }
    ByteWriter& Append(std::span<const std::uint8_t> more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// The bytes of one of the test binary's resources.
inline std::span<const std::uint8_t> ResourceBytes(LPCWSTR name, LPCWSTR type) {
    auto data = res::FindData(*GetModuleHandleW(nullptr), name, type);
    return data ? *data : std::span<const std::uint8_t>{};
}

// Every proper prefix of `bytes`, for checking that a parser refuses cut data.
template <typename Parse> void ForEveryPrefix(std::span<const std::uint8_t> bytes, Parse parse) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that a read past the end is caught by the sanitizers.
        std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        parse(std::span<const std::uint8_t>(prefix), n);
    }
}

} // namespace zk::test
