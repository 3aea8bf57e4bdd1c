// The page's accessibility tree of the active form (web/zelkor-a11y.js): the form described in
// words for the page, and the actions the page's tree carries back to the program.
#pragma once

#include <string>

namespace zk::web {

// The active form as the page's tree shows it, as a JSON text: its title, its controls with
// their roles, names, values and units (device/accessibility.h), the soft keys and the open
// pop-up's items.
std::string DescribeActiveForm();

// What the page's tree asks of the program (web/zelkor-a11y.js numbers them).
enum class TreeAction {
    TapControl = 20, // a: the control's identifier; an edit or a list takes the focus, a button
                     // is pushed
    Spin = 21,       // a: the spin selector's identifier, b: 1 for the next entry, 0 the previous
    ChooseRow = 22,  // a: the catalogue's row, selected as a tap on it would
    SoftKey = 23,    // a: 0 for the left soft key, 1 for the right
    MenuItem = 24,   // text: the open pop-up's item
};
bool IsTreeAction(int kind);
// Carries out one action of the page's tree through the input a person's tap gives; gives
// whether it gave the program input (false when its control or item is gone).
bool CarryTreeAction(TreeAction action, int a, int b, const std::string& text);

} // namespace zk::web
