// A window's controls as a screen reader is told them: each operable control or plain text with
// its role and the name a person reads beside it on the screen. Built from the controls' own
// state and places (device/inspection.h), so every display describes a form the same way.
#pragma once

#include <string>
#include <vector>

#include "device/inspection.h"

namespace zk::device {

enum class Role {
    TextBox,    // an input field
    Output,     // a read-only field that shows a result
    SpinButton, // a one-line list stepped by its arrows: a mode or a unit
    ListBox,    // a list whose rows are chosen (the catalogue)
    Button,
    Text, // a static text that labels nothing (a legend)
};

struct Accessible {
    ControlState control;
    Role role = Role::Text;
    std::u16string name;
    std::u16string unit; // fields: the unit written or chosen beside it ("" when none)
};

// The controls of a window, in creation order, as a screen reader is told them. Texts that name a
// field or give its unit, borderless labels and up-down arrows are folded into the controls they
// serve and left out; hidden controls are left out.
//
// The label rule: a field is named by the texts to its left on its own row (static texts,
// borderless labels and spin selectors' entries, back to the previous field on the row), else by
// the static text directly above it. Its unit is the nearest static text or spin selector to its
// right on the row. A spin selector is named by the texts to its left the same way; failing that,
// one to the right of a field is that field's unit ("V unit"), one to the left of a field chooses
// the quantity that field takes ("Quantity"), and any other chooses the form's mode ("Mode").
std::vector<Accessible> Describe(const std::vector<ControlState>& controls);
std::vector<Accessible> DescribeWindow(HWND window);

const char* RoleName(Role role); // "textbox", "output", "spinbutton", "listbox", "button", "text"

} // namespace zk::device
