// A dialog template read out of its resource bytes: the dialog manager builds dialogs from this.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zk::res {

struct DialogItemTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    int id = 0;
    std::u16string className; // predefined atoms are given by name: "BUTTON", "EDIT", "STATIC",
                              // "LISTBOX", "SCROLLBAR", "COMBOBOX"
    std::u16string text;      // an ordinal text (0xFFFF, n) becomes "#n"
};

struct DialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::u16string caption;
    int fontPointSize = 0; // 0 when the template names no font
    std::u16string fontName;
    std::vector<DialogItemTemplate> items;
};

// Reads a dialog template in the standard (non-extended) or extended resource layout from the
// bytes of a dialog resource. Gives nothing when the bytes are malformed or truncated.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes);

} // namespace zk::res
