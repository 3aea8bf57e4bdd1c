// How the script driver shows controls: the text a script reads from a control, and the lines of
// `dump`.
//
// `dump` prints the active window as
//   caption "TEXT"
// and then, for each control that has an identifier, in template order, one line
//   ID KIND "TEXT"[ disabled][ focus][ readonly][ sel=N "ENTRY"...]
// KIND is one of edit, list, listview, updown, button, static, other. TEXT is the control's text
// (a list's: its selected entry, "" when none). The words after it appear only where they hold;
// lists (list boxes and list views) always end with sel=N (-1: none selected) followed by every
// entry in order. Texts are quoted as script words are (\" \\ \n). For example:
//   caption "Driver Test"
//   1001 listview "Beta" focus sel=1 "Alpha" "Beta" "Gamma"
//   1144 edit "12"
//   1145 edit "12" readonly
//   1151 button "Off" disabled
#pragma once

#include <string>

#include "device/device.h"

namespace zk::script {

// The text a script reads from a control: a list's selected entry ("" when none), else its text.
std::u16string ShownText(const zk::device::ControlState& control);

bool IsList(const zk::device::ControlState& control);

// Whether a control carries an identifier of its template (labels without one have 0 or -1).
bool HasIdentifier(const zk::device::ControlState& control);

std::string CaptionLine(std::u16string_view caption);
std::string DumpLine(const zk::device::ControlState& control);

} // namespace zk::script
