// Capacitance of a parallel-plate capacitor from the dielectric's absolute permittivity, the
// plate area and the distance between the plates: C = e A / d.
#include <array>
#include <optional>

#include "calculators/calculators.h"
#include "frame/frame.h"
#include "resources/circuit_ids.h"

namespace {

// Permittivity (farads per metre), plate area (square metres), plate distance (metres).
constexpr std::array<int, 3> kInputFields{IDC_CSIZE_PERMITTIVITY, IDC_CSIZE_AREA,
                                          IDC_CSIZE_DISTANCE};
constexpr std::array<int, 1> kOutputFields{IDC_CSIZE_RESULT};

// The result is worked out in farads; its factor converts it out of farads.
constexpr std::array<UnitEntry, 5> kResultUnits{{
    {u"Farad", 1},
    {u"mFarad", 1e3},
    {u"micFarad", 1e6},
    {u"nFarad", 1e9},
    {u"pFarad", 1e12},
}};

double Capacitance(double permittivity, double area, double distance) {
    const double product = area * permittivity;
    return product / distance;
}

void Recompute(HWND dialog) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const auto [permittivity, area, distance] = *inputs;
    const double resultFactor = SelectedFactor(dialog, IDC_CSIZE_RESULT_UNITS, kResultUnits);
    WriteResult(dialog, IDC_CSIZE_RESULT, Capacitance(permittivity, area, distance) * resultFactor);
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {IDC_CSIZE_RESULT_UNITS}))
        Recompute(dialog);
}

void Open(HWND dialog) {
    FillUnitList(dialog, IDC_CSIZE_RESULT_UNITS, kResultUnits);
}

} // namespace

INT_PTR CapacitorSizingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
