// The form the resistance, capacitance and inductance network calculators share: up to 24
// component values, entered four at a time on six pages, combined in series or in parallel. One
// dialog procedure serves all three; a component description says what differs between them.
#pragma once

#include <span>
#include <string_view>

#include "frame/number_text.h"
#include "platform/api.h"
#include "resources/network_ids.h"

namespace network {

// One entry of the unit lists. A typed value times the input factor is in the base unit; the
// network total in the base unit times the output factor is in this entry's unit.
struct Unit {
    std::u16string_view text;
    double inputFactor;
    double outputFactor;
};

// How the slots combine into the network total.
enum class Sum {
    Plain,      // the values added up
    Reciprocal, // one over the sum of the values' reciprocals
};

// What one network calculator adds to the shared form.
struct Component {
    std::u16string_view caption; // window title, set on opening
    std::u16string_view symbol;  // symbol label and prefix of the slot labels
    std::span<const Unit> units; // entry 0 is the base unit
    Sum seriesSum;
    Sum parallelSum;
    // The result format of a recompute started by a change of the first field's unit list; every
    // other recompute writes the default format.
    ResultFormat firstUnitChangeFormat;
};

// Handles one message of a network calculator's dialog: the frame's messages first, then the
// form's own opening, value fields, unit and mode lists and page buttons.
INT_PTR NetworkDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                             const Component& component);

} // namespace network
