// Capacitance energy calculator: the energy stored in a capacitance charged to a voltage,
// E = 0.5 × C × V × V, in joules.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace {

constexpr int kCapacitanceField = 1144;
constexpr int kVoltageField = 1145;
constexpr int kEnergyField = 1146;
constexpr int kCapacitanceUnitList = 1160;
constexpr int kVoltageUnitList = 1161;
constexpr std::array<int, 2> kInputFields{kCapacitanceField, kVoltageField};

// Each factor is the double nearest to its power of ten, written as a literal: a product such as
// 1e-3 * 1e-3 lands on a neighbouring double and can change the last shown digit.
constexpr std::array<UnitEntry, 5> kCapacitanceUnits{{
    {u"Farad", 1},
    {u"mFarad", 1e-3},
    {u"micFarad", 1e-6},
    {u"nFarad", 1e-9},
    {u"pFarad", 1e-12},
}};
constexpr std::array<UnitEntry, 2> kVoltageUnits{{{u"Volt", 1}, {u"KVolt", 1000}}};

void Initialise(HWND dialog) {
    FillUnitList(dialog, kCapacitanceUnitList, kCapacitanceUnits);
    FillUnitList(dialog, kVoltageUnitList, kVoltageUnits);
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {kEnergyField});
    if (!inputs) return;
    const auto [capacitance, voltage] = *inputs;
    const double capacitanceFactor =
        SelectedFactor(dialog, kCapacitanceUnitList, kCapacitanceUnits);
    const double voltageFactor = SelectedFactor(dialog, kVoltageUnitList, kVoltageUnits);

    const double volts = voltage * voltageFactor;
    double joules = capacitance * capacitanceFactor;
    joules = joules * volts;
    joules = joules * volts;
    joules = joules * 0.5;
    WriteResult(dialog, kEnergyField, joules);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {kCapacitanceUnitList, kVoltageUnitList}))
        Recompute(dialog);
}

} // namespace

INT_PTR CapacitanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Initialise, OnNotification);
}
