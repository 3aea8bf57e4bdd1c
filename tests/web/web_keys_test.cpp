// The page's keys reach the desktop's key table as the desktop window's own keys do.
#include "display/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "display/desktop/keys.h"

namespace {

using zk::web::SdlKeyOf;
using zk::web::SdlModifiersOf;

struct NamedKey {
    std::string_view domKey;
    std::optional<SDL_Keycode> sdlKey;
};

TEST(WebKeys, DomKeyNamesBecomeTheDesktopsKeyCodes) {
    const NamedKey cases[] = {
        {"Enter", SDLK_RETURN},
        {"Escape", SDLK_ESCAPE},
        {"Backspace", SDLK_BACKSPACE},
        {"Delete", SDLK_DELETE},
        {"Tab", SDLK_TAB},
        {"ArrowLeft", SDLK_LEFT},
        {"ArrowRight", SDLK_RIGHT},
        {"ArrowUp", SDLK_UP},
        {"ArrowDown", SDLK_DOWN},
        {"Home", SDLK_HOME},
        {"End", SDLK_END},
        {"F1", SDLK_F1},
        {"F2", SDLK_F2},
        {"Insert", SDLK_INSERT},
        {"c", SDLK_c},
        {"V", SDLK_v}, // Ctrl+Shift+V: a letter whatever its case
        {"F3", std::nullopt},
        {"Shift", std::nullopt},
        {"5", std::nullopt},
        {"", std::nullopt},
        {"Enter ", std::nullopt},
    };
    for (const NamedKey& c : cases) {
        SCOPED_TRACE(std::string(c.domKey));
        EXPECT_EQ(SdlKeyOf(c.domKey), c.sdlKey);
    }
}

TEST(WebKeys, ThePagesModifiersActInTheDesktopsKeyTable) {
    using zk::desktop::KeyAction;
    const zk::desktop::KeyContext inField{zk::device::ControlKind::Edit, false, false};
    EXPECT_EQ(zk::desktop::MapKey(SDLK_c, SdlModifiersOf(2), inField).kind, KeyAction::Kind::Copy);
    EXPECT_EQ(zk::desktop::MapKey(SDLK_LEFT, SdlModifiersOf(1), inField).key,
              zk::device::Key::ShiftLeft);
    EXPECT_EQ(zk::desktop::MapKey(SDLK_F1, SdlModifiersOf(4), inField).kind,
              KeyAction::Kind::Nothing); // Alt: the browser's own shortcuts
    EXPECT_EQ(zk::desktop::MapKey(SDLK_F1, SdlModifiersOf(8), inField).kind,
              KeyAction::Kind::Nothing);
    EXPECT_EQ(zk::desktop::MapKey(SDLK_F1, SdlModifiersOf(0), inField).kind,
              KeyAction::Kind::SoftKey);
}

} // namespace
