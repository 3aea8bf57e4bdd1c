// The input panel: a small keyboard of digits, letters, a few signs, Shift, space and
// backspace, 80 pixels tall, that the shell lays over the lower part of the form while the window
// the user works in wants it raised.
#pragma once

#include <vector>

#include "platform/api.h"

namespace zk::screen {

inline constexpr int kInputPanelHeight = 80;

// Whether the panel is up for the window the user works in.
bool InputPanelRaised();
// Whether Shift is latched: the letter keys show, and type, capitals.
bool InputPanelShifted();

struct PanelKey {
    enum class Kind { Character, Backspace, Shift };
    RECT rect{}; // in the panel's coordinates
    Kind kind = Kind::Character;
    char16_t character = 0; // for Kind::Character: what it types without Shift
};

// The keys, row by row, left to right.
const std::vector<PanelKey>& PanelKeys();

// The key under a point of the panel, or nullptr for the gaps between keys.
const PanelKey* PanelKeyAt(POINT pointInPanel);

// Draws the panel with its top-left corner at the DC's origin.
void DrawInputPanel(HDC dc);

// A tap on the panel at a point of it: a character key types into the focused control (Shift
// gives the capital of the next letter), except "." in a form whose menu has "Decimal Point",
// which runs that command; backspace presses and releases the Backspace key, Shift latches or
// releases. A tap between keys does nothing. What a key sends is queued as input, in its turn.
void TapInputPanel(POINT pointInPanel);

} // namespace zk::screen
