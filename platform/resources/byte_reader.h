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

// The little-endian 16-bit number at p (two bytes).
inline std::uint16_t U16At(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The text that text bytes (see ByteReader::TextBytes) hold.
std::u16string TextOf(std::span<const std::uint8_t> bytes);

// A name or type as it lies in the bytes: a number, or a text left where it is (not copied).
struct NameOrOrdinalBytes {
    std::optional<std::uint16_t> ordinal;
    std::span<const std::uint8_t> text; // UTF-16 little-endian, no terminator; when no ordinal
    std::u16string Text() const { return TextOf(text); }
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    // The fixed-width reads are defined here, so that the parsers' many calls of them inline.
    std::optional<std::uint8_t> U8() {
        if (Remaining() < 1) return std::nullopt;
        return bytes_[offset_++];
    }
    std::optional<std::uint16_t> U16() {
        if (Remaining() < 2) return std::nullopt;
        const auto value = UnitAt(offset_);
        offset_ += 2;
        return value;
    }
    std::optional<std::uint32_t> U32() {
        if (Remaining() < 4) return std::nullopt;
        const std::uint32_t value = UnitAt(offset_) | (std::uint32_t{UnitAt(offset_ + 2)} << 16);
        offset_ += 4;
        return value;
    }
    std::optional<std::int16_t> I16() {
        auto value = U16();
        if (!value) return std::nullopt;
        return static_cast<std::int16_t>(*value);
    }
    // A null-terminated UTF-16 text; the terminator is consumed but not returned.
    std::optional<std::u16string> Text();
    // The same text's bytes (two a unit, little-endian, without the terminator), not copied.
    std::optional<std::span<const std::uint8_t>> TextBytes();
    // A field that is either absent (0x0000, read as the empty text), an ordinal (0xFFFF then a
    // number) or a text.
    std::optional<NameOrOrdinal> NameOrOrd();
    // The same field, its text not copied.
    std::optional<NameOrOrdinalBytes> NameOrOrdBytes();
    // The next n bytes, consumed.
    std::optional<std::span<const std::uint8_t>> Bytes(std::size_t n);
    bool Skip(std::size_t n);
    // Moves to the next multiple of `alignment` counted from the start of the span; fails when
    // that lies beyond the end.
    bool Align(std::size_t alignment);

  private:
    std::uint16_t UnitAt(std::size_t offset) const { return U16At(bytes_.data() + offset); }

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

} // namespace zk::res
