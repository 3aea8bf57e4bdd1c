#include "display/web/web_keys.h"

#include <utility>

namespace zk::web {

namespace {

constexpr std::pair<std::string_view, SDL_Keycode> kNamedKeys[] = {
    {"Backspace", SDLK_BACKSPACE},
    {"Delete", SDLK_DELETE},
    {"ArrowLeft", SDLK_LEFT},
    {"ArrowRight", SDLK_RIGHT},
    {"ArrowUp", SDLK_UP},
    {"ArrowDown", SDLK_DOWN},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"Tab", SDLK_TAB},
    {"Enter", SDLK_RETURN},
    {"Escape", SDLK_ESCAPE},
    {"F1", SDLK_F1},
    {"F2", SDLK_F2},
    {"Insert", SDLK_INSERT},
};

} // namespace

std::optional<SDL_Keycode> SdlKeyOf(std::string_view domKey) {
    for (const auto& [name, key] : kNamedKeys)
        if (name == domKey) return key;
    // A letter: SDL names it by its lower-case character, as with Ctrl held.
    if (domKey.size() == 1 && domKey[0] >= 'a' && domKey[0] <= 'z') return SDL_Keycode(domKey[0]);
    if (domKey.size() == 1 && domKey[0] >= 'A' && domKey[0] <= 'Z')
        return SDL_Keycode(domKey[0] - 'A' + 'a');
    return std::nullopt;
}

Uint16 SdlModifiersOf(int pageModifiers) {
    Uint16 modifiers = 0;
    if (pageModifiers & 1) modifiers |= KMOD_LSHIFT;
    if (pageModifiers & 2) modifiers |= KMOD_LCTRL;
    if (pageModifiers & 4) modifiers |= KMOD_LALT;
    if (pageModifiers & 8) modifiers |= KMOD_LGUI;
    return modifiers;
}

} // namespace zk::web
