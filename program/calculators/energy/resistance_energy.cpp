// Resistance energy calculator: the energy a current dissipates in a resistance over a time,
// E = I × I × R × t, in joules with the time in seconds.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/energy_ids.h"

namespace {

constexpr std::array<int, 3> kInputFields{IDC_RENERGY_RESISTANCE, IDC_RENERGY_CURRENT,
                                          IDC_RENERGY_TIME};

constexpr std::array<UnitEntry, 2> kResistanceUnits{{{u"Ohms", 1}, {u"KOhms", 1000}}};
constexpr std::array<UnitEntry, 2> kCurrentUnits{{{u"Amps", 1}, {u"mAmps", 0.001}}};

void Open(HWND dialog) {
    FillUnitList(dialog, IDC_RENERGY_RESISTANCE_UNITS, kResistanceUnits);
    FillUnitList(dialog, IDC_RENERGY_CURRENT_UNITS, kCurrentUnits);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {IDC_RENERGY_ENERGY});
    if (!inputs) return;
    const auto [resistance, current, seconds] = *inputs;
    const double resistanceFactor =
        SelectedFactor(dialog, IDC_RENERGY_RESISTANCE_UNITS, kResistanceUnits);
    const double currentFactor = SelectedFactor(dialog, IDC_RENERGY_CURRENT_UNITS, kCurrentUnits);

    // The scaled current enters twice, so its unit factor counts twice.
    const double amps = current * currentFactor;
    double joules = resistance * resistanceFactor;
    joules = joules * seconds;
    joules = joules * amps;
    joules = joules * amps;
    WriteResult(dialog, IDC_RENERGY_ENERGY, joules);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields,
                            {IDC_RENERGY_RESISTANCE_UNITS, IDC_RENERGY_CURRENT_UNITS}))
        Recompute(dialog);
}

} // namespace

INT_PTR ResistanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
