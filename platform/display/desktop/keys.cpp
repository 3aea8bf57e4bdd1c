/*
 * Turns an SDL key code and modifier mask into the program's KeyPress, then hands it to the shared
 * key table with the window display kind to learn what the press does. Named keys come from a
 * fixed list, letters a to z carry their character, and any other key stays Other with only its
 * modifiers.
 */
#include "display/desktop/keys.h"

#include <utility>

namespace zk::desktop {

namespace {

using device::KeyName;

// Two SDL codes may share a name: both Return and the keypad Enter give Enter.
constexpr std::pair<SDL_Keycode, KeyName> kNamedKeys[] = {
    {SDLK_BACKSPACE, KeyName::Backspace},
    {SDLK_DELETE, KeyName::Delete},
    {SDLK_INSERT, KeyName::Insert},
    {SDLK_LEFT, KeyName::Left},
    {SDLK_RIGHT, KeyName::Right},
    {SDLK_UP, KeyName::Up},
    {SDLK_DOWN, KeyName::Down},
    {SDLK_HOME, KeyName::Home},
    {SDLK_END, KeyName::End},
    {SDLK_PAGEUP, KeyName::PageUp},
    {SDLK_PAGEDOWN, KeyName::PageDown},
    {SDLK_TAB, KeyName::Tab},
    {SDLK_RETURN, KeyName::Enter},
    {SDLK_KP_ENTER, KeyName::Enter},
    {SDLK_ESCAPE, KeyName::Escape},
    {SDLK_F1, KeyName::F1},
    {SDLK_F2, KeyName::F2},
};

// KMOD_SHIFT, KMOD_CTRL, KMOD_ALT and KMOD_GUI each cover the left and right key, so either side
// sets the bit.
unsigned ModifiersOf(Uint16 modifiers) {
    unsigned bits = 0;
    if (modifiers & KMOD_SHIFT) bits |= device::kShift;
    if (modifiers & KMOD_CTRL) bits |= device::kCtrl;
    if (modifiers & KMOD_ALT) bits |= device::kAlt;
    if (modifiers & KMOD_GUI) bits |= device::kSystem;
    return bits;
}

} // namespace

device::KeyPress KeyPressOf(SDL_Keycode key, Uint16 modifiers) {
    device::KeyPress press{KeyName::Other, ModifiersOf(modifiers), 0};
    for (const auto& [code, name] : kNamedKeys)
        if (code == key) press.name = name;
    // SDL names a letter's key by its lower-case character.
    if (key >= SDLK_a && key <= SDLK_z) {
        press.name = KeyName::Letter;
        // The character is the key code itself and Shift does not change it: Shift+q still gives
        // 'q', with kShift among the modifiers.
        press.ch = static_cast<char32_t>(key);
    }
    return press;
}

device::KeyAction MapKey(SDL_Keycode key, Uint16 modifiers, const device::KeyContext& context) {
    return device::MapKey(device::KeyDisplay::Window, KeyPressOf(key, modifiers), context);
}

} // namespace zk::desktop
