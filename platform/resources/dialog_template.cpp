// Dialog templates in both resource layouts. The standard layout starts with the style; the
// extended one with version 1 and the signature 0xFFFF, and gives each item a help id and a
// 32-bit id. After the fixed header come the menu, the window class and the caption, then the
// font when the style has DS_SETFONT, then the items, each starting on a 4-byte boundary.
#include "resources/dialog_template.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/classes.h"
#include "platform/resdefs.h"
#include "resources/byte_reader.h"

namespace zk::res {

namespace {

constexpr std::uint16_t kExtendedSignature = 0xFFFF;
// The fewest bytes an item takes (a standard one with a number for its class and an empty text):
// a bound on how many items the bytes left can hold, whatever count the header claims.
constexpr std::size_t kSmallestItemSize = 24;

// The predefined window classes that templates name by number.
constexpr std::array<const char16_t*, 6> kClassAtoms = {classes::kButton,    classes::kEdit,
                                                        classes::kStatic,    classes::kListBox,
                                                        classes::kScrollBar, classes::kComboBox};
constexpr std::uint16_t kFirstClassAtom = 0x0080;

std::u16string OrdinalText(std::uint16_t ordinal) {
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, ordinal).ptr;
    std::u16string text = u"#";
    for (const char* p = digits; p != end; ++p)
        text.push_back(static_cast<char16_t>(*p));
    return text;
}

std::u16string ClassName(NameOrOrdinal field) {
    if (!field.ordinal) return std::move(field.text);
    const unsigned index = *field.ordinal - kFirstClassAtom;
    if (*field.ordinal >= kFirstClassAtom && index < kClassAtoms.size()) return kClassAtoms[index];
    return OrdinalText(*field.ordinal);
}

std::u16string ItemText(NameOrOrdinal field) {
    return field.ordinal ? OrdinalText(*field.ordinal) : std::move(field.text);
}

// A failed read moves nothing and leaves fewer bytes than a later read of the same width needs,
// so where reads of one width follow each other, checking the last one checks them all.

// The parts common to both layouts after the fixed header: menu, class, caption and font.
bool ReadNamesAndFont(ByteReader& reader, DialogTemplate& dialog, bool extended) {
    auto menu = reader.NameOrOrd();
    auto windowClass = menu ? reader.NameOrOrd() : std::nullopt;
    auto caption = windowClass ? reader.Text() : std::nullopt;
    if (!caption) return false;
    dialog.caption = std::move(*caption);
    if (!(dialog.style & DS_SETFONT)) return true;
    auto pointSize = reader.U16();
    if (!pointSize) return false;
    if (extended && !reader.Skip(4)) return false; // weight, italic, character set
    auto face = reader.Text();
    if (!face) return false;
    dialog.fontPointSize = *pointSize;
    dialog.fontName = std::move(*face);
    return true;
}

bool ReadPlace(ByteReader& reader, short& x, short& y, short& cx, short& cy) {
    auto px = reader.I16();
    auto py = reader.I16();
    auto pcx = reader.I16();
    auto pcy = reader.I16();
    if (!pcy) return false;
    x = *px, y = *py, cx = *pcx, cy = *pcy;
    return true;
}

// The class, text and creation data that end every item.
bool ReadItemTail(ByteReader& reader, DialogItemTemplate& item) {
    auto windowClass = reader.NameOrOrd();
    auto text = windowClass ? reader.NameOrOrd() : std::nullopt;
    auto creationDataSize = text ? reader.U16() : std::nullopt;
    if (!creationDataSize || !reader.Skip(*creationDataSize)) return false;
    item.className = ClassName(std::move(*windowClass));
    item.text = ItemText(std::move(*text));
    return true;
}

std::optional<DialogItemTemplate> ReadStandardItem(ByteReader& reader) {
    DialogItemTemplate item;
    auto style = reader.U32();
    auto exStyle = reader.U32();
    if (!exStyle || !ReadPlace(reader, item.x, item.y, item.cx, item.cy)) return std::nullopt;
    auto id = reader.U16();
    if (!id) return std::nullopt;
    item.style = *style;
    item.exStyle = *exStyle;
    item.id = *id;
    if (!ReadItemTail(reader, item)) return std::nullopt;
    return item;
}

std::optional<DialogItemTemplate> ReadExtendedItem(ByteReader& reader) {
    DialogItemTemplate item;
    if (!reader.Skip(4)) return std::nullopt; // help id
    auto exStyle = reader.U32();
    auto style = reader.U32();
    if (!style || !ReadPlace(reader, item.x, item.y, item.cx, item.cy)) return std::nullopt;
    auto id = reader.U32();
    if (!id) return std::nullopt;
    item.style = *style;
    item.exStyle = *exStyle;
    item.id = static_cast<int>(*id);
    if (!ReadItemTail(reader, item)) return std::nullopt;
    return item;
}

bool IsExtended(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto version = reader.U16();
    auto signature = reader.U16();
    return version == 1 && signature == kExtendedSignature;
}

} // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
    const bool extended = IsExtended(bytes);
    ByteReader reader(bytes);
    DialogTemplate dialog;
    std::optional<std::uint16_t> count;
    if (extended) {
        if (!reader.Skip(8)) return std::nullopt; // version, signature, help id
        auto exStyle = reader.U32();
        auto style = reader.U32();
        count = reader.U16();
        if (!style || !count) return std::nullopt;
        dialog.exStyle = *exStyle;
        dialog.style = *style;
    } else {
        auto style = reader.U32();
        auto exStyle = reader.U32();
        count = reader.U16();
        if (!exStyle || !count) return std::nullopt;
        dialog.style = *style;
        dialog.exStyle = *exStyle;
    }
    if (!ReadPlace(reader, dialog.x, dialog.y, dialog.cx, dialog.cy) ||
        !ReadNamesAndFont(reader, dialog, extended))
        return std::nullopt;
    dialog.items.reserve(std::min<std::size_t>(*count, reader.Remaining() / kSmallestItemSize));
    for (int i = 0; i < *count; ++i) {
        if (!reader.Align(4)) return std::nullopt;
        auto item = extended ? ReadExtendedItem(reader) : ReadStandardItem(reader);
        if (!item) return std::nullopt;
        dialog.items.push_back(std::move(*item));
    }
    return dialog;
}

} // namespace zk::res
