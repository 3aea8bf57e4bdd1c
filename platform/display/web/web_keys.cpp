/*
 * Turns a DOM key name and the page's modifier bits into the program's key press. Named keys come
 * from an exact-match table, and a single ASCII letter of either case becomes a lowercase letter.
 * Anything else stays KeyName::Other with no character.
 */
#include "display/web/web_keys.h"

#include <utility>

namespace zk::web {

namespace {

using device::KeyName;

// Names must match KeyboardEvent.key exactly and with the same case; a name missing here, such as
// "F3", stays Other.
constexpr std::pair<std::string_view, KeyName> kNamedKeys[] = {
    {"Backspace", KeyName::Backspace},
    {"Delete", KeyName::Delete},
    {"Insert", KeyName::Insert},
    {"ArrowLeft", KeyName::Left},
    {"ArrowRight", KeyName::Right},
    {"ArrowUp", KeyName::Up},
    {"ArrowDown", KeyName::Down},
    {"Home", KeyName::Home},
    {"End", KeyName::End},
    {"PageUp", KeyName::PageUp},
    {"PageDown", KeyName::PageDown},
    {"Tab", KeyName::Tab},
    {"Enter", KeyName::Enter},
    {"Escape", KeyName::Escape},
    {"F1", KeyName::F1},
    {"F2", KeyName::F2},
};

// Each of the four page bits sets one modifier, and any other bit is ignored; 3, for example,
// gives kShift | kCtrl.
unsigned ModifiersOf(int pageModifiers) {
    unsigned bits = 0;
    if (pageModifiers & 1) bits |= device::kShift;
    if (pageModifiers & 2) bits |= device::kCtrl;
    if (pageModifiers & 4) bits |= device::kAlt;
    if (pageModifiers & 8) bits |= device::kSystem;
    return bits;
}

} // namespace

device::KeyPress KeyPressOf(std::string_view domKey, int pageModifiers) {
    device::KeyPress press{KeyName::Other, ModifiersOf(pageModifiers), 0};
    for (const auto& [name, key] : kNamedKeys)
        if (name == domKey) press.name = key;
    // With Shift held the page sends "V", so Ctrl+Shift+V arrives as "V" with modifiers 3. That
    // becomes Letter 'v' with Shift and Ctrl, the same letter as Ctrl+V. Digits and other single
    // characters stay Other.
    if (domKey.size() == 1 && domKey[0] >= 'a' && domKey[0] <= 'z') {
        press.name = KeyName::Letter;
        press.ch = static_cast<char32_t>(domKey[0]);
    } else if (domKey.size() == 1 && domKey[0] >= 'A' && domKey[0] <= 'Z') {
        press.name = KeyName::Letter;
        press.ch = static_cast<char32_t>(domKey[0] - 'A' + 'a');
    }
    return press;
}

} // namespace zk::web
