// Menus and menu bars read from compiled resources and from damaged bytes.
#include <gtest/gtest.h>

#include "resources/menus.h"
#include "resources_test_bytes.h"

namespace {

using zk::res::Menu;
using zk::res::MenuBar;
using zk::res::ParseMenu;
using zk::res::ParseMenuBar;
using zk::test::ByteWriter;
using zk::test::ResourceBytes;

// The menu and the menu bar share id 9300 under different types; the bar's menuId refers back to
// this menu.
std::span<const std::uint8_t> TestMenuBytes() {
    return ResourceBytes(MAKEINTRESOURCEW(9300), RT_MENU);
}
std::span<const std::uint8_t> TestMenuBarBytes() {
    return ResourceBytes(MAKEINTRESOURCEW(9300), RT_MENUBAR_NAME);
}

TEST(Menu, ReadsItemsPopupsAndFlags) {
    auto menu = ParseMenu(TestMenuBytes());
    // The top level holds one command and one pop-up, which holds a nested pop-up of its own.
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[0].text, u"Close");
    EXPECT_EQ(menu->items[0].command, 8);
    EXPECT_FALSE(menu->items[0].IsPopup());

    const auto& popup = menu->items[1];
    EXPECT_TRUE(popup.IsPopup());
    EXPECT_EQ(popup.text, u"Menu");
    ASSERT_EQ(popup.children.size(), 4u);
    EXPECT_EQ(popup.children[0].text, u"BackSpace");
    EXPECT_EQ(popup.children[0].command, 40015);
    EXPECT_TRUE(popup.children[1].IsSeparator());
    EXPECT_EQ(popup.children[2].text, u"Decimal Point");
    EXPECT_EQ(popup.children[2].command, 40016);
    // Flags are kept as bits on each item; a separator carries no text to check.
    EXPECT_TRUE(popup.children[2].flags & zk::res::kMenuGrayed);
    const auto& nested = popup.children[3];
    ASSERT_TRUE(nested.IsPopup());
    ASSERT_EQ(nested.children.size(), 1u);
    EXPECT_EQ(nested.children[0].command, 40020);
    EXPECT_TRUE(nested.children[0].flags & zk::res::kMenuChecked);
    // kMenuEnd marks the last item of a level in the bytes, yet it is not kept in the parsed
    // flags, as this only child shows.
    EXPECT_FALSE(nested.children[0].flags & zk::res::kMenuEnd);
}

// Every cut of the real menu is refused except the one at 4 bytes.
TEST(Menu, EveryCutIsRefused) {
    const auto bytes = TestMenuBytes();
    ASSERT_TRUE(ParseMenu(bytes));
    zk::test::ForEveryPrefix(bytes, [](std::span<const std::uint8_t> prefix, std::size_t n) {
        // A cut right after the header is an empty menu; any other cut is damage.
        if (n == 4) {
            // Four bytes are the header alone, which parses as a menu with no items.
            EXPECT_TRUE(ParseMenu(prefix) && ParseMenu(prefix)->items.empty());
        } else {
            EXPECT_FALSE(ParseMenu(prefix)) << n;
        }
    });
}

TEST(Menu, RefusesOtherLayoutsAndEndlessNesting) {
    ByteWriter extended;
    // A header with version 1 and an offset of 4 is another layout, and it is refused.
    extended.U16(1).U16(4).U32(0);
    EXPECT_FALSE(ParseMenu(extended.Bytes()));

    ByteWriter headerPastTheEnd;
    // A header offset of 100 points past the 4 bytes there are.
    headerPastTheEnd.U16(0).U16(100);
    EXPECT_FALSE(ParseMenu(headerPastTheEnd.Bytes()));

    // Pop-ups within pop-ups, deeper than any menu is.
    ByteWriter deep;
    deep.U16(0).U16(0);
    // 64 nested pop-ups are refused while 3 are accepted, so nesting has a limit somewhere
    // between, and damaged bytes cannot recurse without end.
    for (int i = 0; i < 64; ++i)
        deep.U16(zk::res::kMenuPopup | zk::res::kMenuEnd).Text(u"p");
    deep.U16(zk::res::kMenuEnd).U16(1).Text(u"leaf");
    EXPECT_FALSE(ParseMenu(deep.Bytes()));

    ByteWriter shallow;
    shallow.U16(0).U16(0);
    for (int i = 0; i < 3; ++i)
        shallow.U16(zk::res::kMenuPopup | zk::res::kMenuEnd).Text(u"p");
    shallow.U16(zk::res::kMenuEnd).U16(1).Text(u"leaf");
    EXPECT_TRUE(ParseMenu(shallow.Bytes()));
}

TEST(MenuBar, ReadsButtonsAndThePopupTheyOpen) {
    // Each button either sends its command at once or opens a pop-up of the menu named by menuId.
    auto bar = ParseMenuBar(TestMenuBarBytes());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->menuId, 9300);
    ASSERT_EQ(bar->buttons.size(), 2u);
    const auto& left = bar->buttons[0];
    EXPECT_FALSE(left.HasImage());
    EXPECT_EQ(left.command, 8);
    EXPECT_TRUE(left.Enabled());
    EXPECT_FALSE(left.opensPopup);
    EXPECT_EQ(left.stringId, 9985);
    // A button that opens nothing has no popupIndex at all; it is not index 0.
    EXPECT_FALSE(left.popupIndex);
    const auto& right = bar->buttons[1];
    EXPECT_EQ(right.command, 40012);
    EXPECT_TRUE(right.opensPopup);
    EXPECT_EQ(right.stringId, 9999);
    EXPECT_EQ(right.popupIndex, 1);

    auto menu = ParseMenu(TestMenuBytes());
    ASSERT_TRUE(menu);
    // PopupOf resolves popupIndex against the menu's top-level items: index 1 is the "Menu"
    // pop-up, and a button without a pop-up gives null.
    EXPECT_EQ(zk::res::PopupOf(*menu, left), nullptr);
    const auto* popup = zk::res::PopupOf(*menu, right);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text, u"Menu");
}

TEST(MenuBar, PopupIndexMustNameAPopupOfTheMenu) {
    auto menu = ParseMenu(TestMenuBytes());
    ASSERT_TRUE(menu);
    zk::res::MenuBarButton button;
    button.opensPopup = true;
    // Index 0 is the "Close" command, not a pop-up; 2 is past the two top-level items, and -1 is
    // negative. Only 1 names a pop-up.
    for (auto [index, opens] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        button.popupIndex = index;
        EXPECT_EQ(zk::res::PopupOf(*menu, button) != nullptr, opens) << index;
    }
}

TEST(MenuBar, RefusesCutAndContradictoryButtons) {
    const auto bytes = TestMenuBarBytes();
    // No prefix of the real bar is accepted, not even the empty one.
    zk::test::ForEveryPrefix(bytes, [](std::span<const std::uint8_t> prefix, std::size_t n) {
        EXPECT_FALSE(ParseMenuBar(prefix)) << n;
    });

    struct Case {
        const char* what;
        unsigned opens, popup;
        bool valid;
    };
    // The open flag must be exactly 0 or 1 and must agree with whether a pop-up index is given.
    const Case cases[] = {
        {"sends at once", 0, ZK_MENUBAR_NO_POPUP, true},
        {"opens pop-up 0", 1, 0, true},
        {"opens without a pop-up", 1, ZK_MENUBAR_NO_POPUP, false},
        {"names a pop-up it does not open", 0, 1, false},
        {"flag neither 0 nor 1", 2, 1, false},
    };
    for (const Case& c : cases) {
        ByteWriter w;
        // A one-button bar in which only the open flag and the pop-up index vary from case to
        // case.
        w.U16(1).U16(1).U16(ZK_MENUBAR_NO_IMAGE).U16(5).U16(ZK_MENUBAR_ENABLED);
        w.U16(c.opens).U16(7).U16(c.popup);
        EXPECT_EQ(ParseMenuBar(w.Bytes()).has_value(), c.valid) << c.what;
    }
}

} // namespace
