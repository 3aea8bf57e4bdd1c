// Inductance energy calculator: the energy stored in an inductance carrying a current,
// E = 0.5 × L × I × I, in joules.
#include <array>

#include "calculators/calculators.h"
#include "calculators/component_units.h"
#include "calculators/energy/stored_energy.h"

namespace {

constexpr std::array<UnitEntry, 2> kCurrentUnits{{{u"Amps", 1}, {u"mAmps", 0.001}}};

constexpr StoredEnergyForm kInductanceEnergy{kInductanceInputUnits, kCurrentUnits};

} // namespace

INT_PTR InductanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StoredEnergyMessage(dialog, message, wParam, lParam, kInductanceEnergy);
}
