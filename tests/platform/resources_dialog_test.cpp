// Dialog templates read from compiled resources (standard and extended layouts of the same form)
// and from hand-made bytes: every field, class atoms, ordinal texts, fonts, alignment, and
// damaged bytes.
#include <gtest/gtest.h>

#include "resources/dialog_template.h"
#include "resources_test_bytes.h"

namespace {

using zk::res::DialogItemTemplate;
using zk::res::DialogTemplate;
using zk::res::ParseDialogTemplate;
using zk::test::ByteWriter;
using zk::test::ResourceBytes;

// The style bits every expected and hand-made item carries.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

struct ExpectedItem {
    int id;
    const char16_t* className;
    const char16_t* text;
    short x, y, cx, cy;
    // Only these bits are required, so other bits the resource compiler adds do not fail the
    // check.
    std::uint32_t styleBits; // bits that must be set
};

// The items of test dialogs 9200 and 9201, in template order. The static's id is -1 in the
// script: the standard layout stores 16 bits, the extended one 32.
const ExpectedItem kItems[] = {
    {-1, u"STATIC", u"Volts", 4, 6, 40, 10, kChild},
    {1144, u"EDIT", u"", 50, 4, 60, 12, kChild | ES_AUTOHSCROLL | ES_NUMBER},
    {1150, u"LISTBOX", u"", 4, 20, 60, 12,
     kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_TABSTOP},
    {1151, u"msctls_updown32", u"", 64, 20, 9, 12, kChild | 0x76},
    {1, u"BUTTON", u"OK", 4, 40, 40, 14, kChild},
    {1160, u"STATIC", u"#5", 50, 40, 20, 20, kChild | SS_CENTER},
    {1170, u"SCROLLBAR", u"", 4, 60, 60, 10, kChild},
    {1180, u"COMBOBOX", u"", 4, 74, 60, 40, kChild},
};

// Both layouts are checked against one form. They differ only in the static's id and in the edit's
// extended style, which just the extended layout can carry and which reads as 0 from the standard
// one.
void ExpectTestForm(const DialogTemplate& dialog, bool extended) {
    EXPECT_EQ(dialog.style, static_cast<std::uint32_t>(DS_SETFONT | DS_MODALFRAME | WS_POPUP |
                                                       WS_VISIBLE | WS_CAPTION));
    EXPECT_EQ(dialog.exStyle, static_cast<std::uint32_t>(WS_EX_DLGMODALFRAME));
    EXPECT_EQ(dialog.x, 1);
    EXPECT_EQ(dialog.y, 2);
    EXPECT_EQ(dialog.cx, 138);
    EXPECT_EQ(dialog.cy, 115);
    EXPECT_EQ(dialog.caption, u"Test Form");
    EXPECT_EQ(dialog.fontPointSize, 8);
    EXPECT_EQ(dialog.fontName, u"Comic Sans MS");
    ASSERT_EQ(dialog.items.size(), std::size(kItems));
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        const ExpectedItem& want = kItems[i];
        SCOPED_TRACE(testing::Message() << (extended ? "extended" : "standard") << " item " << i);
        // -1 kept in 16 bits reads back as 0xFFFF (65535) from the standard layout; the extended
        // layout keeps -1.
        EXPECT_EQ(item.id, want.id == -1 && !extended ? 0xFFFF : want.id);
        EXPECT_EQ(item.className, want.className);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style & want.styleBits, want.styleBits);
    }
    EXPECT_EQ(dialog.items[1].exStyle,
              extended ? static_cast<std::uint32_t>(WS_EX_CLIENTEDGE) : 0u);
}

TEST(DialogTemplate, StandardLayoutGivesEveryField) {
    auto dialog = ParseDialogTemplate(ResourceBytes(MAKEINTRESOURCEW(9200), RT_DIALOG));
    ASSERT_TRUE(dialog);
    ExpectTestForm(*dialog, false);
}

TEST(DialogTemplate, ExtendedLayoutGivesTheSameForm) {
    auto dialog = ParseDialogTemplate(ResourceBytes(MAKEINTRESOURCEW(9201), RT_DIALOG));
    ASSERT_TRUE(dialog);
    ExpectTestForm(*dialog, true);
}

TEST(DialogTemplate, WithoutFontAndItems) {
    auto dialog = ParseDialogTemplate(ResourceBytes(MAKEINTRESOURCEW(9202), RT_DIALOG));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fontPointSize, 0);
    EXPECT_EQ(dialog->fontName, u"");
    EXPECT_EQ(dialog->cx, 50);
    EXPECT_TRUE(dialog->items.empty());
}

// The template must be refused when cut short, but trailing padding is not part of it.
TEST(DialogTemplate, EveryCutOfARealTemplateIsRefused) {
    for (unsigned id : {9200u, 9201u, 9202u}) {
        const auto bytes = ResourceBytes(MAKEINTRESOURCEW(id), RT_DIALOG);
        ASSERT_FALSE(bytes.empty());
        // The compiler may pad the resource; the template ends where parsing succeeds first.
        std::size_t shortest = bytes.size();
        // Shrinks while one byte less still parses. With 100 bytes and a template ending at 98,
        // parsing 99 and 98 succeeds and 97 fails, so shortest stops at 98.
        while (shortest > 0 && ParseDialogTemplate(bytes.first(shortest - 1)))
            --shortest;
        EXPECT_GE(shortest + 3, bytes.size()) << id; // at most alignment padding
        zk::test::ForEveryPrefix(
            bytes.first(shortest), [&](std::span<const std::uint8_t> prefix, std::size_t n) {
                EXPECT_FALSE(ParseDialogTemplate(prefix)) << id << " cut at " << n;
            });
    }
}

TEST(DialogTemplate, DamagedBytesNeverReadOutside) {
    // Every byte of a real template set in turn to values that turn lengths and markers into
    // nonsense. The parser may accept or refuse, but must stay inside the bytes (the asan build
    // checks every read), so an accepted template can hold no more items than the bytes can:
    // each takes at least 24 of them.
    for (unsigned id : {9200u, 9201u}) {
        const auto original = ResourceBytes(MAKEINTRESOURCEW(id), RT_DIALOG);
        for (std::size_t at = 0; at < original.size(); ++at) {
            for (std::uint8_t value : {0x00, 0x01, 0x7F, 0xFF}) {
                std::vector<std::uint8_t> bytes(original.begin(), original.end());
                bytes[at] = value;
                if (auto dialog = ParseDialogTemplate(bytes)) {
                    // Each accepted item needs at least 24 bytes, so more items than bytes / 24
                    // would mean reads past the end.
                    EXPECT_LE(dialog->items.size() * 24, bytes.size()) << id << " at " << at;
                }
            }
        }
    }
}

// --- Hand-made templates ----------------------------------------------------------------------

// A standard-layout header with no menu and the default class.
ByteWriter StandardHeader(std::uint32_t style, unsigned count, std::u16string_view caption) {
    // Writes style, extended style 0, the item count, x 0, y 0, cx 100 and cy 50. Then come an
    // empty menu and class, and the caption; a font is written only if the caller appends one.
    ByteWriter w;
    w.U32(style).U32(0).U16(count).U16(0).U16(0).U16(100).U16(50);
    w.U16(0).U16(0).Text(caption);
    return w;
}

// Each item begins on a 4-byte boundary, hence the alignment first. The item has fixed geometry 1,
// 2, 3, 4, a 16-bit id, then class, text, and the creation data's length followed by its bytes.
void StandardItem(ByteWriter& w, unsigned id, auto writeClass, auto writeText,
                  std::vector<std::uint8_t> creationData = {}) {
    w.Align4();
    w.U32(kChild).U32(0).U16(1).U16(2).U16(3).U16(4).U16(id);
    writeClass(w);
    writeText(w);
    w.U16(static_cast<unsigned>(creationData.size())).Append(creationData);
}

// Ord writes a number in ordinal form and Txt writes text, so one StandardItem call can mix both
// for class and text.
auto Ord(unsigned n) {
    return [n](ByteWriter& w) { w.Ordinal(n); };
}
auto Txt(std::u16string_view t) {
    return [t](ByteWriter& w) { w.Text(t); };
}

// Atoms 0x80 to 0x85 become the predefined class names. Any other atom, above or below that range,
// becomes "#" and its decimal value: 0x86 gives "#134" and 0x7F gives "#127".
TEST(DialogTemplate, ClassAtomsBecomeClassNames) {
    const std::pair<unsigned, const char16_t*> atoms[] = {
        {0x80, u"BUTTON"},    {0x81, u"EDIT"},     {0x82, u"STATIC"}, {0x83, u"LISTBOX"},
        {0x84, u"SCROLLBAR"}, {0x85, u"COMBOBOX"}, {0x86, u"#134"},   {0x7F, u"#127"},
    };
    for (auto [atom, name] : atoms) {
        ByteWriter w = StandardHeader(WS_POPUP, 1, u"");
        StandardItem(w, 10, Ord(atom), Txt(u"x"));
        auto dialog = ParseDialogTemplate(w.Bytes());
        ASSERT_TRUE(dialog) << atom;
        EXPECT_EQ(dialog->items[0].className, name) << atom;
    }
}

TEST(DialogTemplate, ItemsStartOnFourByteBoundariesAndSkipCreationData) {
    // Odd-length texts and creation data put each next item off a boundary.
    ByteWriter w = StandardHeader(WS_POPUP, 3, u"ab");
    // The first item's 3 bytes of creation data end it off a 4-byte boundary, so the parser must
    // skip them and round up to reach item 2. Item 2's text is the ordinal 7, read as "#7".
    StandardItem(w, 1, Txt(u"Custom"), Txt(u"abc"), {0xAA, 0xBB, 0xCC});
    StandardItem(w, 2, Ord(0x81), Ord(7));
    StandardItem(w, 3, Ord(0x80), Txt(u""), {0xDD});
    auto dialog = ParseDialogTemplate(w.Bytes());
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->items.size(), 3u);
    EXPECT_EQ(dialog->items[0].className, u"Custom");
    EXPECT_EQ(dialog->items[0].text, u"abc");
    EXPECT_EQ(dialog->items[1].id, 2);
    EXPECT_EQ(dialog->items[1].text, u"#7");
    EXPECT_EQ(dialog->items[2].id, 3);
    // Item 3's x and cy show its fixed fields were read from the right place after the earlier
    // skips.
    EXPECT_EQ(dialog->items[2].x, 1);
    EXPECT_EQ(dialog->items[2].cy, 4);
}

// Here a menu given by ordinal and a class given by text are both skipped. DS_SETFONT makes a
// point size and a face name follow the caption.
TEST(DialogTemplate, MenuAndClassOfTheDialogAreSkipped) {
    ByteWriter w;
    w.U32(WS_POPUP | DS_SETFONT).U32(0).U16(0).U16(0).U16(0).U16(10).U16(10);
    w.Ordinal(5).Text(u"MyClass").Text(u"Caption").U16(9).Text(u"Face");
    auto dialog = ParseDialogTemplate(w.Bytes());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, u"Caption");
    EXPECT_EQ(dialog->fontPointSize, 9);
    EXPECT_EQ(dialog->fontName, u"Face");
}

TEST(DialogTemplate, RefusesMalformedBytes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The header promises 2 items but only one is written.
    ByteWriter moreItemsThanThere = StandardHeader(WS_POPUP, 2, u"");
    StandardItem(moreItemsThanThere, 1, Ord(0x80), Txt(u""));
    ByteWriter unterminatedCaption;
    // The caption 'a', 'b' has no terminator before the bytes end.
    unterminatedCaption.U32(WS_POPUP).U32(0).U16(0).U16(0).U16(0).U16(1).U16(1).U16(0).U16(0);
    unterminatedCaption.U16('a').U16('b');
    ByteWriter creationDataPastTheEnd = StandardHeader(WS_POPUP, 1, u"");
    // The item's text is empty, but it claims 40 bytes of creation data and only 2 bytes follow.
    creationDataPastTheEnd.Align4().U32(kChild).U32(0).U16(0).U16(0).U16(1).U16(1).U16(1);
    creationDataPastTheEnd.Ordinal(0x80).U16(0).U16(40).U16(0);
    // DS_SETFONT with a point size but no face name after it.
    ByteWriter fontWithoutFace = StandardHeader(WS_POPUP | DS_SETFONT, 0, u"");
    fontWithoutFace.U16(8);
    const Case cases[] = {
        {"empty", {}},
        {"more items than there are", moreItemsThanThere.Bytes()},
        {"unterminated caption", unterminatedCaption.Bytes()},
        {"creation data past the end", creationDataPastTheEnd.Bytes()},
        {"font without a face", fontWithoutFace.Bytes()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseDialogTemplate(c.bytes)) << c.what;
}

} // namespace
