// The form the capacitance and inductance energy calculators share: the energy held by a
// capacitance charged to a voltage, or by an inductance carrying a current, E = 0.5 × X × Y × Y in
// joules. X (the capacitance or inductance) is the element, Y (the voltage or current) what
// drives it; each is typed beside its unit list (IDC_STORED_ELEMENT and so on).
#pragma once

#include <span>

#include "frame/frame.h"
#include "platform/api.h"
#include "resources/energy_ids.h"

struct StoredEnergyForm {
    std::span<const UnitEntry> elementUnits; // of X
    std::span<const UnitEntry> driveUnits;   // of Y
};

// Handles one message of a stored-energy form's dialog: the frame's messages first, then the
// form's opening and the changes that recompute it.
INT_PTR StoredEnergyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            const StoredEnergyForm& form);
