#include "resources/byte_reader.h"

namespace zk::res {

std::optional<std::uint8_t> ByteReader::U8() {
    if (Remaining() < 1) return std::nullopt;
    return bytes_[offset_++];
}

std::optional<std::uint16_t> ByteReader::U16() {
    if (Remaining() < 2) return std::nullopt;
    auto value = static_cast<std::uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
    offset_ += 2;
    return value;
}

std::optional<std::uint32_t> ByteReader::U32() {
    if (Remaining() < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes_[offset_ + i];
    offset_ += 4;
    return value;
}

std::optional<std::int16_t> ByteReader::I16() {
    auto value = U16();
    if (!value) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::u16string> ByteReader::Text() {
    const std::size_t start = offset_;
    std::u16string text;
    while (auto unit = U16()) {
        if (*unit == 0) return text;
        text.push_back(static_cast<char16_t>(*unit));
    }
    offset_ = start;
    return std::nullopt;
}

std::optional<NameOrOrdinal> ByteReader::NameOrOrd() {
    const std::size_t start = offset_;
    auto first = U16();
    if (!first) return std::nullopt;
    if (*first == 0) return NameOrOrdinal{};
    if (*first == 0xFFFF) {
        auto number = U16();
        if (!number) {
            offset_ = start;
            return std::nullopt;
        }
        return NameOrOrdinal{*number, {}};
    }
    offset_ = start;
    auto text = Text();
    if (!text) return std::nullopt;
    return NameOrOrdinal{std::nullopt, std::move(*text)};
}

std::optional<std::span<const std::uint8_t>> ByteReader::Bytes(std::size_t n) {
    if (Remaining() < n) return std::nullopt;
    auto part = bytes_.subspan(offset_, n);
    offset_ += n;
    return part;
}

bool ByteReader::Skip(std::size_t n) {
    return Bytes(n).has_value();
}

bool ByteReader::Align(std::size_t alignment) {
    const std::size_t padding = (alignment - offset_ % alignment) % alignment;
    return Skip(padding);
}

} // namespace zk::res
