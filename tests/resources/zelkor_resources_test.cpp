// The program's own resources, compiled from resources/zelkor.rc: the strings, templates, menus,
// menu bars, keys and pictures the program looks up by number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/api.h"
#include "resources/accelerators.h"
#include "resources/bitmaps.h"
#include "resources/dialog_template.h"
#include "resources/menus.h"
#include "resources/module.h"

namespace {

// The handle of the running program itself, whose resources the tests read.
HMODULE Module() {
    return GetModuleHandleW(nullptr);
}

// Gives an empty span when the resource is missing, so a parser is handed no bytes instead of a
// null optional being dereferenced.
std::span<const std::uint8_t> Bytes(unsigned id, LPCWSTR type) {
    auto data = zk::res::FindData(*Module(), MAKEINTRESOURCEW(id), type);
    return data ? *data : std::span<const std::uint8_t>{};
}

// Only the first length characters of the uninitialised buffer are used; a string longer than 99
// characters would come back cut short.
std::u16string String(unsigned id) {
    WCHAR buffer[100];
    const int length = LoadStringW(Module(), id, buffer, 100);
    return std::u16string(buffer, static_cast<std::size_t>(length));
}

TEST(ProgramResources, Strings) {
    // Each text must match exactly, including the trailing space of string 301.
    const std::pair<unsigned, std::u16string> strings[] = {
        {1, u"Zelkor"},   {2, u"Zelkor"},     {3, u"Zelkor"},    {104, u"Tools"},
        {301, u"Done "},  {40006, u"Exit"},   {40009, u"Close"}, {40011, u"Clear"},
        {40014, u"Menu"}, {40019, u"Select"},
    };
    // Streaming the id names which string failed.
    for (const auto& [id, text] : strings)
        EXPECT_EQ(String(id), text) << id;
}

TEST(ProgramResources, CatalogueTemplate) {
    // Template 176 is the catalogue's form.
    auto dialog = zk::res::ParseDialogTemplate(Bytes(176, RT_DIALOG));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, 0x90C000C0u);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 0);
    EXPECT_EQ(dialog->cx, 101);
    EXPECT_EQ(dialog->cy, 103);
    EXPECT_EQ(dialog->caption, u"Zelkor");
    EXPECT_EQ(dialog->fontPointSize, 8);
    EXPECT_EQ(dialog->fontName, u"System");
    // ASSERT first, so that indexing items[0] below stays in range.
    ASSERT_EQ(dialog->items.size(), 1u);
    const auto& list = dialog->items[0];
    EXPECT_EQ(list.id, 1001);
    EXPECT_EQ(list.className, u"SysListView32");
    EXPECT_EQ(list.text, u"List1");
    EXPECT_EQ(list.x, 0);
    EXPECT_EQ(list.y, 0);
    EXPECT_EQ(list.cx, 99);
    EXPECT_EQ(list.cy, 85);
    EXPECT_EQ(list.style, 0x50814005u);
    EXPECT_EQ(list.exStyle, 0u);
}

TEST(ProgramResources, CalculatorTemplatesShareTheirFrame) {
    // Ids 175 to 192 without 176, the catalogue's, give 17 calculator templates; an ASSERT failure
    // on any one of them stops the whole test.
    for (unsigned id = 175; id <= 192; ++id) {
        if (id == 176) continue;
        auto dialog = zk::res::ParseDialogTemplate(Bytes(id, RT_DIALOG));
        ASSERT_TRUE(dialog) << id;
        EXPECT_EQ(dialog->style, 0x90C000C0u) << id;
        EXPECT_EQ(dialog->cx, 138) << id;
        EXPECT_EQ(dialog->cy, 115) << id;
        EXPECT_EQ(dialog->fontPointSize, 8) << id;
        EXPECT_EQ(dialog->fontName, u"Comic Sans MS") << id;
        EXPECT_FALSE(dialog->items.empty()) << id;
    }
}

// A button's expected string id, command and pop-up text.
struct ExpectedButton {
    unsigned stringId;
    std::uint16_t command;
    const char16_t* popup; // the text of the pop-up it opens, or nullptr
};

// A menu bar and the menu it names: buttons in order, texts, commands and pop-ups.
void ExpectMenuBar(unsigned id, std::vector<ExpectedButton> expected) {
    // Adds the bar's id to every failure reported in this function.
    SCOPED_TRACE(testing::Message() << "menu bar " << id);
    auto bar = zk::res::ParseMenuBar(Bytes(id, RT_MENUBAR_NAME));
    ASSERT_TRUE(bar);
    // The bar must name its own id as its menu, and that menu is then parsed.
    EXPECT_EQ(bar->menuId, id);
    auto menu = zk::res::ParseMenu(Bytes(bar->menuId, RT_MENU));
    ASSERT_TRUE(menu);
    // ASSERT before the loop, so indexing bar->buttons by i stays in range.
    ASSERT_EQ(bar->buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& button = bar->buttons[i];
        EXPECT_EQ(button.stringId, expected[i].stringId) << i;
        EXPECT_FALSE(String(button.stringId).empty()) << i;
        EXPECT_EQ(button.command, expected[i].command) << i;
        EXPECT_TRUE(button.Enabled()) << i;
        EXPECT_FALSE(button.HasImage()) << i;
        const auto* popup = zk::res::PopupOf(*menu, button);
        // With a pop-up expected, PopupOf must find one with that text; with none expected, only
        // the button's opensPopup flag is checked.
        if (expected[i].popup) {
            ASSERT_NE(popup, nullptr) << i;
            EXPECT_EQ(popup->text, expected[i].popup) << i;
        } else {
            EXPECT_FALSE(button.opensPopup) << i;
        }
    }
}

// Flattens items to (text, command) pairs, with -1 standing for a pop-up, so a pop-up's command is
// never compared.
std::vector<std::pair<std::u16string, int>> Items(const std::vector<zk::res::MenuItem>& items) {
    std::vector<std::pair<std::u16string, int>> out;
    for (const auto& item : items)
        out.emplace_back(item.text, item.IsPopup() ? -1 : item.command);
    return out;
}

TEST(ProgramResources, CalculatorMenuAndMenuBar) {
    auto menu = zk::res::ParseMenu(Bytes(137, RT_MENU));
    ASSERT_TRUE(menu);
    using Row = std::pair<std::u16string, int>;
    EXPECT_EQ(Items(menu->items), (std::vector<Row>{{u"Close", 8}, {u"Menu", -1}}));
    EXPECT_EQ(Items(menu->items[1].children),
              (std::vector<Row>{{u"BackSpace", 40015}, {u"Decimal Point", 40016}}));
    ExpectMenuBar(137, {{40009, 8, nullptr}, {40014, 40012, u"Menu"}});
}

TEST(ProgramResources, CatalogueMenuAndMenuBar) {
    auto menu = zk::res::ParseMenu(Bytes(138, RT_MENU));
    ASSERT_TRUE(menu);
    using Row = std::pair<std::u16string, int>;
    EXPECT_EQ(Items(menu->items), (std::vector<Row>{{u"Close", 8}, {u"Select", 40017}}));
    ExpectMenuBar(138, {{40009, 8, nullptr}, {40019, 40017, nullptr}});
}

TEST(ProgramResources, ToolsMenuAndMenuBar) {
    auto menu = zk::res::ParseMenu(Bytes(139, RT_MENU));
    ASSERT_TRUE(menu);
    using Row = std::pair<std::u16string, int>;
    // For menu 139 only the children of its first item are compared.
    EXPECT_EQ(Items(menu->items[0].children),
              (std::vector<Row>{{u"Clear", 40011}, {u"Exit", 40006}}));
    ExpectMenuBar(139, {{301, 1, nullptr}, {104, 40010, u"Tools"}});
}

TEST(ProgramResources, AcceleratorTable) {
    HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(3));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 2u);
    // Both keys share these flags: a virtual key held with Ctrl, with FNOINVERT.
    const std::uint8_t flags = FVIRTKEY | FCONTROL | FNOINVERT;
    EXPECT_EQ(table->entries[0].flags, flags);
    EXPECT_EQ(table->entries[0].key, 'A');
    EXPECT_EQ(table->entries[0].command, 40003);
    EXPECT_EQ(table->entries[1].flags, flags);
    EXPECT_EQ(table->entries[1].key, 'Q');
    EXPECT_EQ(table->entries[1].command, 1);
}

TEST(ProgramResources, IconHasA32And16ImageIn16Colours) {
    const zk::gdi::Icon* icon = zk::gdi::IconOf(LoadIconW(Module(), MAKEINTRESOURCEW(101)));
    ASSERT_NE(icon, nullptr);
    // Exactly two images, looked up by size below.
    ASSERT_EQ(icon->images.size(), 2u);
    for (int size : {32, 16}) {
        const auto* image = icon->ImageFor(size);
        ASSERT_EQ(image->colour.width, size);
        EXPECT_EQ(image->colour.height, size);
        EXPECT_EQ(image->colour.bitsPerPixel, 4);
        EXPECT_EQ(image->colour.palette.size(), 16u);
        // A round mark: the corners show through, the middle does not.
        EXPECT_TRUE(image->IsTransparent(0, 0)) << size;
        EXPECT_FALSE(image->IsTransparent(size / 2, size / 2)) << size;
    }
}

const zk::gdi::Bitmap* LoadedBitmap(unsigned id) {
    return zk::gdi::BitmapOf(LoadBitmapW(Module(), MAKEINTRESOURCEW(id)));
}

// Picture i is cut from x = 16i to 16i + 15, so picture 19 spans x 304 to 319; the strip's columns
// from 320 to 529 are not examined.
TEST(ProgramResources, CatalogueStripHoldsTwentyDistinctPictures) {
    const zk::gdi::Bitmap* strip = LoadedBitmap(129);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 530);
    EXPECT_EQ(strip->height, 16);
    EXPECT_EQ(strip->bitsPerPixel, 4);
    std::set<std::vector<zk::gdi::Pixel>> pictures;
    for (int i = 0; i < 20; ++i) {
        std::vector<zk::gdi::Pixel> picture;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                picture.push_back(strip->At(i * 16 + x, y));
        // A picture whose 256 pixels all equal 0xFFFFFF fails.
        EXPECT_NE(std::count(picture.begin(), picture.end(), 0xFFFFFFu), 256) << "picture " << i;
        pictures.insert(picture);
    }
    // The set keeps only one copy of identical pictures, so a size of 20 means no two pictures
    // match.
    EXPECT_EQ(pictures.size(), 20u);
}

TEST(ProgramResources, UnusedBitmapsAre176By188) {
    // Three bitmaps checked only for size and colour depth.
    for (unsigned id : {143u, 144u, 145u}) {
        const zk::gdi::Bitmap* bitmap = LoadedBitmap(id);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(bitmap->width, 176) << id;
        EXPECT_EQ(bitmap->height, 188) << id;
        EXPECT_EQ(bitmap->bitsPerPixel, 4) << id;
    }
}

} // namespace
