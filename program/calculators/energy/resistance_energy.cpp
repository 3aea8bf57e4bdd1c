// Resistance energy calculator: the energy a current dissipates in a resistance over a time,
// E = I × I × R × t, in joules with the time in seconds.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace {

constexpr int kResistanceField = 1144;
constexpr int kCurrentField = 1145;
constexpr int kTimeField = 1146;
constexpr int kEnergyField = 1147;
constexpr int kResistanceUnitList = 1160;
constexpr int kCurrentUnitList = 1161;
constexpr std::array<int, 3> kInputFields{kResistanceField, kCurrentField, kTimeField};

constexpr std::array<UnitEntry, 2> kResistanceUnits{{{u"Ohms", 1}, {u"KOhms", 1000}}};
constexpr std::array<UnitEntry, 2> kCurrentUnits{{{u"Amps", 1}, {u"mAmps", 0.001}}};

void Open(HWND dialog) {
    FillUnitList(dialog, kResistanceUnitList, kResistanceUnits);
    FillUnitList(dialog, kCurrentUnitList, kCurrentUnits);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {kEnergyField});
    if (!inputs) return;
    const auto [resistance, current, seconds] = *inputs;
    const double resistanceFactor = SelectedFactor(dialog, kResistanceUnitList, kResistanceUnits);
    const double currentFactor = SelectedFactor(dialog, kCurrentUnitList, kCurrentUnits);

    // The scaled current enters twice, so its unit factor counts twice.
    const double amps = current * currentFactor;
    double joules = resistance * resistanceFactor;
    joules = joules * seconds;
    joules = joules * amps;
    joules = joules * amps;
    WriteResult(dialog, kEnergyField, joules);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {kResistanceUnitList, kCurrentUnitList}))
        Recompute(dialog);
}

} // namespace

INT_PTR ResistanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
