// Resonant frequency of an inductance and a capacitance, F = 1 / (2 pi sqrt(L C)), with 2 pi
// taken as 6.283184.
#include <array>
#include <cmath>
#include <optional>

#include "calculators/calculators.h"
#include "calculators/component_units.h"
#include "frame/frame.h"
#include "resources/circuit_ids.h"

namespace {

constexpr std::array<int, 2> kInputFields{IDC_RESONANT_INDUCTANCE, IDC_RESONANT_CAPACITANCE};
constexpr std::array<int, 1> kOutputFields{IDC_RESONANT_RESULT};
constexpr std::array<int, 3> kLists{IDC_RESONANT_INDUCTANCE_UNITS, IDC_RESONANT_CAPACITANCE_UNITS,
                                    IDC_RESONANT_RESULT_UNITS};

// The result's factor stands in for the 1 of 1 / (2 pi sqrt(L C)), so "KHertz" gives kilohertz.
constexpr std::array<UnitEntry, 2> kResultUnits{{{u"Hertz", 1}, {u"KHertz", 0.001}}};

// A negative L C has no real root: the result is then not a number.
double ResonantFrequency(double inductance, double capacitance, double resultFactor) {
    const double product = capacitance * inductance;
    const double root = std::sqrt(product);
    const double divisor = root * kTwoPi;
    return resultFactor / divisor;
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const double inductanceFactor =
        SelectedFactor(dialog, IDC_RESONANT_INDUCTANCE_UNITS, kInductanceInputUnits);
    const double capacitanceFactor =
        SelectedFactor(dialog, IDC_RESONANT_CAPACITANCE_UNITS, kCapacitanceInputUnits);
    const double resultFactor = SelectedFactor(dialog, IDC_RESONANT_RESULT_UNITS, kResultUnits);
    const double capacitance = (*inputs)[1] * capacitanceFactor;
    const double inductance = (*inputs)[0] * inductanceFactor;
    WriteResult(dialog, IDC_RESONANT_RESULT,
                ResonantFrequency(inductance, capacitance, resultFactor));
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, kLists)) Recompute(dialog);
}

void Open(HWND dialog) {
    FillUnitList(dialog, IDC_RESONANT_INDUCTANCE_UNITS, kInductanceInputUnits);
    FillUnitList(dialog, IDC_RESONANT_RESULT_UNITS, kResultUnits);
    FillUnitList(dialog, IDC_RESONANT_CAPACITANCE_UNITS, kCapacitanceInputUnits);
}

} // namespace

INT_PTR ResonantFrequencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
