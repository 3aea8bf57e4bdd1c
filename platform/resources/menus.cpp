/*
 * Turns menu and menu-bar resource bytes into item trees and button lists, failing the whole parse
 * on any short read or contradiction; PopupOf then joins the two, resolving a button's pop-up
 * index against a parsed menu's top level.
 */
#include "resources/menus.h"

#include "resources/byte_reader.h"

namespace zk::res {

namespace {

// Deeper nesting than this is treated as malformed: it keeps recursion bounded on hostile data.
constexpr int kMaxMenuDepth = 8;

bool ParseMenuLevel(ByteReader& reader, std::vector<MenuItem>& items, int depth) {
    // Depth counts from 0 at the top level, so a pop-up on level 8 makes the whole menu fail.
    if (depth > kMaxMenuDepth) return false;
    for (;;) {
        auto flags = reader.U16();
        if (!flags) return false;
        MenuItem item;
        // The end bit is stripped from the stored flags but still read from *flags below: flags
        // 0x0090 store as 0x0010, a pop-up that closes its level after its own children.
        item.flags = static_cast<std::uint16_t>(*flags & ~kMenuEnd);
        if (!item.IsPopup()) {
            auto command = reader.U16();
            if (!command) return false;
            item.command = *command;
        }
        auto text = reader.Text();
        if (!text) return false;
        item.text = std::move(*text);
        // A pop-up's children follow its text directly, so they must be read before the next
        // sibling's flags word.
        if (item.IsPopup() && !ParseMenuLevel(reader, item.children, depth + 1)) return false;
        items.push_back(std::move(item));
        if (*flags & kMenuEnd) return true;
    }
}

} // namespace

std::optional<Menu> ParseMenu(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto version = reader.U16();
    auto headerSize = reader.U16();
    if (!version || !headerSize || *version != 0 || !reader.Skip(*headerSize)) return std::nullopt;
    Menu menu;
    if (reader.AtEnd()) return menu; // an empty menu
    if (!ParseMenuLevel(reader, menu.items, 0)) return std::nullopt;
    return menu;
}

std::optional<MenuBar> ParseMenuBar(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    auto menuId = reader.U16();
    auto count = reader.U16();
    if (!menuId || !count) return std::nullopt;
    MenuBar bar;
    bar.menuId = *menuId;
    for (int i = 0; i < *count; ++i) {
        std::uint16_t words[6];
        for (auto& word : words) {
            auto value = reader.U16();
            if (!value) return std::nullopt;
            word = *value;
        }
        const auto [image, command, state, opens, stringId, popup] = words;
        const bool namesPopup = popup != ZK_MENUBAR_NO_POPUP;
        // Rejected: opens 2, opens 1 with no pop-up named, and opens 0 with a pop-up named.
        if (opens > 1 || (opens == 1) != namesPopup) return std::nullopt;
        MenuBarButton button{image, command, state, opens == 1, stringId, std::nullopt};
        if (namesPopup) button.popupIndex = popup;
        bar.buttons.push_back(button);
    }
    return bar;
}

const MenuItem* PopupOf(const Menu& menu, const MenuBarButton& button) {
    if (!button.popupIndex) return nullptr;
    const auto index = static_cast<std::size_t>(*button.popupIndex);
    if (index >= menu.items.size() || !menu.items[index].IsPopup()) return nullptr;
    return &menu.items[index];
}

} // namespace zk::res
