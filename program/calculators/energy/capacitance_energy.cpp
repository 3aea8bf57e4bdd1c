// Capacitance energy calculator: the energy stored in a capacitance charged to a voltage,
// E = 0.5 × C × V × V, in joules.
#include <array>

#include "calculators/calculators.h"
#include "calculators/component_units.h"
#include "calculators/energy/stored_energy.h"

namespace {

constexpr std::array<UnitEntry, 2> kVoltageUnits{{{u"Volt", 1}, {u"KVolt", 1000}}};

constexpr StoredEnergyForm kCapacitanceEnergy{kCapacitanceInputUnits, kVoltageUnits};

} // namespace

INT_PTR CapacitanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return StoredEnergyMessage(dialog, message, wParam, lParam, kCapacitanceEnergy);
}
