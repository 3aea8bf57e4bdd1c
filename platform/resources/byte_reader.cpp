/*
 * Implements the ByteReader reads that are not inline: terminated texts, name-or-ordinal fields,
 * raw byte runs, skipping and alignment.
 */
#include "resources/byte_reader.h"

namespace zk::res {

std::optional<std::span<const std::uint8_t>> ByteReader::TextBytes() {
    // Scans whole two-byte units from the offset for a zero unit. With none, the reader stays put
    // and gives nothing. A lone odd byte at the end is never examined.
    for (std::size_t end = offset_; end + 2 <= bytes_.size(); end += 2)
        if (UnitAt(end) == 0) {
            const auto text = bytes_.subspan(offset_, end - offset_);
            offset_ = end + 2;
            return text;
        }
    return std::nullopt;
}

std::u16string TextOf(std::span<const std::uint8_t> bytes) {
    // An odd byte count drops its last byte.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(U16At(bytes.data() + 2 * i));
    return text;
}

std::optional<std::u16string> ByteReader::Text() {
    const auto bytes = TextBytes();
    if (!bytes) return std::nullopt;
    return TextOf(*bytes);
}

std::optional<NameOrOrdinalBytes> ByteReader::NameOrOrdBytes() {
    // Reads on a copy, so a field cut short after its 0xFFFF leaves this reader unmoved. A failed
    // first read compares unequal to 0xFFFF, and the text read then fails too.
    ByteReader ahead = *this;
    if (ahead.U16() == 0xFFFF) {
        auto number = ahead.U16();
        if (!number) return std::nullopt;
        *this = ahead;
        return NameOrOrdinalBytes{*number, {}};
    }
    // An absent field (0x0000) is the empty text's terminator.
    auto text = TextBytes();
    if (!text) return std::nullopt;
    return NameOrOrdinalBytes{std::nullopt, *text};
}

std::optional<NameOrOrdinal> ByteReader::NameOrOrd() {
    auto field = NameOrOrdBytes();
    if (!field) return std::nullopt;
    return NameOrOrdinal{field->ordinal, field->Text()};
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
    // For example, offset 5 with alignment 4 gives padding 3 and lands on 8; offset 8 needs none.
    const std::size_t padding = (alignment - offset_ % alignment) % alignment;
    return Skip(padding);
}

} // namespace zk::res
