// Menus and menu bars read out of their resource bytes.
//
// A menu resource has the standard layout: a header (version 0, header size), then items, each
// a flags word; a plain item follows it with its command and its text, a pop-up with its text and
// then its own items. The last item of each level carries MF_END.
//
// A menu-bar resource ("MENUBAR" type) is a list of 16-bit words:
//   menu id, button count,
//   then per button: image index (ZK_MENUBAR_NO_IMAGE: none), command, state
//                    (ZK_MENUBAR_ENABLED: enabled), opens-pop-up flag (0 or 1), string id of the
//                    text, pop-up index (ZK_MENUBAR_NO_POPUP: none).
// A pop-up index N names the Nth top-level item (counting from 0) of the menu with the menu id;
// that item is a pop-up whose items the button opens.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resdefs.h"

namespace zk::res {

// Menu item flags as stored in menu resources.
inline constexpr std::uint16_t kMenuGrayed = 0x0001;
inline constexpr std::uint16_t kMenuChecked = 0x0008;
inline constexpr std::uint16_t kMenuPopup = 0x0010;
inline constexpr std::uint16_t kMenuEnd = 0x0080;

struct MenuItem {
    std::uint16_t flags = 0;        // as stored, without kMenuEnd
    std::uint16_t command = 0;      // 0 for a pop-up
    std::u16string text;            // empty for a separator
    std::vector<MenuItem> children; // a pop-up's items

    bool IsPopup() const { return (flags & kMenuPopup) != 0; }
    bool IsSeparator() const { return !IsPopup() && command == 0 && text.empty(); }
};

struct Menu {
    std::vector<MenuItem> items; // the top level
};

// Gives nothing when the bytes are truncated, malformed or nested too deeply.
std::optional<Menu> ParseMenu(std::span<const std::uint8_t> bytes);

struct MenuBarButton {
    std::uint16_t image = 0;
    std::uint16_t command = 0;
    std::uint16_t state = 0;
    bool opensPopup = false;
    std::uint16_t stringId = 0;
    std::optional<int> popupIndex; // the top-level item of the menu this button opens

    bool Enabled() const { return (state & ZK_MENUBAR_ENABLED) != 0; }
    bool HasImage() const { return image != ZK_MENUBAR_NO_IMAGE; }
};

struct MenuBar {
    std::uint16_t menuId = 0;
    std::vector<MenuBarButton> buttons;
};

// Gives nothing when the bytes are truncated or a button's fields contradict each other (a button
// that opens a pop-up without naming one, or names one without opening it).
std::optional<MenuBar> ParseMenuBar(std::span<const std::uint8_t> bytes);

// The items a menu bar button opens: the pop-up at its index in the menu, or nothing when the
// button opens none or the menu has no pop-up there.
const MenuItem* PopupOf(const Menu& menu, const MenuBarButton& button);

} // namespace zk::res
