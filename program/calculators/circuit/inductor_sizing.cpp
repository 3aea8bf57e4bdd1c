// Inductance of a coil from its turns, core permeability, cross-section area and length:
// L = Per N N A / l.
#include <array>
#include <optional>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/circuit_ids.h"

namespace {

// Turns, permeability (henries per metre), area (square metres), length (metres).
constexpr std::array<int, 4> kInputFields{IDC_LSIZE_TURNS, IDC_LSIZE_PERMEABILITY, IDC_LSIZE_AREA,
                                          IDC_LSIZE_LENGTH};
constexpr std::array<int, 1> kOutputFields{IDC_LSIZE_RESULT};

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
    const double resultFactor = SelectedFactor(dialog, IDC_LSIZE_RESULT_UNITS, kResultUnits);
    WriteResult(dialog, IDC_LSIZE_RESULT,
                Inductance(turns, permeability, area, length) * resultFactor);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {IDC_LSIZE_RESULT_UNITS}))
        Recompute(dialog);
}

void Open(HWND dialog) {
    FillUnitList(dialog, IDC_LSIZE_RESULT_UNITS, kResultUnits);
}

} // namespace

INT_PTR InductorSizingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
