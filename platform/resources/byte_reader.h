// Bounds-checked little-endian reading of resource bytes. Every read either succeeds inside the
// span or fails without moving, so a parser can never step outside the data it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zk::res {

// A resource name or type as stored: a number (an ordinal) or a text.
struct NameOrOrdinal {
    std::optional<std::uint16_t> ordinal;
    std::u16string text; // used when there is no ordinal
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    std::optional<std::uint8_t> U8();
    std::optional<std::uint16_t> U16();
    std::optional<std::uint32_t> U32();
    std::optional<std::int16_t> I16();
    // A null-terminated UTF-16 text; the terminator is consumed but not returned.
    std::optional<std::u16string> Text();
    // A field that is either absent (0x0000), an ordinal (0xFFFF then a number) or a text.
    std::optional<NameOrOrdinal> NameOrOrd();
    // The next n bytes, consumed.
    std::optional<std::span<const std::uint8_t>> Bytes(std::size_t n);
    bool Skip(std::size_t n);
    // Moves to the next multiple of `alignment` counted from the start of the span; fails when
    // that lies beyond the end.
    bool Align(std::size_t alignment);

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace zk::res
