// Resonant frequency of an inductance and a capacitance, F = 1 / (2 pi sqrt(L C)), with 2 pi
// taken as 6.283184.
#include <array>
#include <cmath>
#include <optional>

#include "calculators/calculators.h"
#include "calculators/component_units.h"
#include "frame/frame.h"

namespace {

constexpr int kInductanceUnitList = 1161;
constexpr int kCapacitanceUnitList = 1162;
constexpr int kResultUnitList = 1163;
constexpr int kInductanceField = 1144;
constexpr int kCapacitanceField = 1145;
constexpr int kResultField = 1146;
constexpr std::array<int, 2> kInputFields{kInductanceField, kCapacitanceField};
constexpr std::array<int, 1> kOutputFields{kResultField};
constexpr std::array<int, 3> kLists{kInductanceUnitList, kCapacitanceUnitList, kResultUnitList};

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
        SelectedFactor(dialog, kInductanceUnitList, kInductanceInputUnits);
    const double capacitanceFactor =
        SelectedFactor(dialog, kCapacitanceUnitList, kCapacitanceInputUnits);
    const double resultFactor = SelectedFactor(dialog, kResultUnitList, kResultUnits);
    const double capacitance = (*inputs)[1] * capacitanceFactor;
    const double inductance = (*inputs)[0] * inductanceFactor;
    WriteResult(dialog, kResultField, ResonantFrequency(inductance, capacitance, resultFactor));
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, kLists)) Recompute(dialog);
}

void Open(HWND dialog) {
    FillUnitList(dialog, kInductanceUnitList, kInductanceInputUnits);
    FillUnitList(dialog, kResultUnitList, kResultUnits);
    FillUnitList(dialog, kCapacitanceUnitList, kCapacitanceInputUnits);
}

} // namespace

INT_PTR ResonantFrequencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
