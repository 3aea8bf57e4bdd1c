// Inductance of a coil from its turns, core permeability, cross-section area and length:
// L = Per N N A / l.
#include <array>
#include <optional>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace {

constexpr int kResultUnitList = 1160;
constexpr int kResultField = 1148;
// Turns, permeability (henries per metre), area (square metres), length (metres).
constexpr std::array<int, 4> kInputFields{1144, 1145, 1146, 1147};
constexpr std::array<int, 1> kOutputFields{kResultField};

// The result is worked out in henries; its factor converts it out of henries.
constexpr std::array<UnitEntry, 2> kResultUnits{{{u"Henry", 1}, {u"mHenry", 1000}}};

double Inductance(double turns, double permeability, double area, double length) {
    double inductance = area * permeability;
    inductance = inductance * turns;
    inductance = inductance * turns;
    return inductance / length;
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const auto [turns, permeability, area, length] = *inputs;
    const double resultFactor = SelectedFactor(dialog, kResultUnitList, kResultUnits);
    WriteResult(dialog, kResultField, Inductance(turns, permeability, area, length) * resultFactor);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {kResultUnitList})) Recompute(dialog);
}

void Open(HWND dialog) {
    FillUnitList(dialog, kResultUnitList, kResultUnits);
}

} // namespace

INT_PTR InductorSizingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
