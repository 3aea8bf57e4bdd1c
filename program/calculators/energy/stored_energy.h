// The form the capacitance and inductance energy calculators share: the energy held by a
// capacitance charged to a voltage, or by an inductance carrying a current, E = 0.5 × X × Y × Y in
// joules. X (the capacitance or inductance) is typed in 1144 beside unit list 1160, Y (the voltage
// or current) in 1145 beside unit list 1161; the energy shows in 1146.
#pragma once

#include <span>

#include "frame/frame.h"
#include "platform/api.h"

struct StoredEnergyForm {
    std::span<const UnitEntry> elementUnits; // of X, list 1160
    std::span<const UnitEntry> driveUnits;   // of Y, list 1161
};

// Handles one message of a stored-energy form's dialog: the frame's messages first, then the
// form's opening and the changes that recompute it.
INT_PTR StoredEnergyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            const StoredEnergyForm& form);
