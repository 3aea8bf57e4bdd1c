// Inductance energy calculator: the energy stored in an inductance carrying a current,
// E = 0.5 × L × I × I, in joules.
#include <array>

#include "calculators/calculators.h"
#include "frame/frame.h"

namespace {

// The two input fields and the result field, with the unit lists that scale the inputs.
constexpr int kInductanceField = 1144;
constexpr int kCurrentField = 1145;
constexpr int kEnergyField = 1146;
constexpr int kInductanceUnitList = 1160;
constexpr int kCurrentUnitList = 1161;
// The order here is the order of screening and of the numbers that the structured binding in
// Recompute unpacks: inductance first, then current.
constexpr std::array<int, 2> kInputFields{kInductanceField, kCurrentField};

// Each list's second entry scales by a thousandth: millihenry and milliamps.
constexpr std::array<UnitEntry, 2> kInductanceUnits{{{u"Henry", 1}, {u"mHenry", 0.001}}};
constexpr std::array<UnitEntry, 2> kCurrentUnits{{{u"Amps", 1}, {u"mAmps", 0.001}}};

// Both lists start on their first entry, so a fresh form reads henries and amps.
void Initialise(HWND dialog) {
    FillUnitList(dialog, kInductanceUnitList, kInductanceUnits);
    FillUnitList(dialog, kCurrentUnitList, kCurrentUnits);
}

void Recompute(HWND dialog) {
    // When screening ends the recompute, the energy field is left as the screening set it, and
    // nothing more is written.
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {kEnergyField});
    if (!inputs) return;
    const auto [inductance, current] = *inputs;
    // A list with no valid selection counts as its first entry, with a factor of 1.
    const double inductanceFactor = SelectedFactor(dialog, kInductanceUnitList, kInductanceUnits);
    const double currentFactor = SelectedFactor(dialog, kCurrentUnitList, kCurrentUnits);

    // The scaled current enters twice, so its unit factor counts twice.
    const double amps = current * currentFactor;
    // The product is taken as L × I × I × 0.5 in this order. For example, 20 mHenry and 500 mAmps
    // give 0.02 × 0.5 × 0.5 × 0.5 = 0.0025 J.
    double joules = inductance * inductanceFactor;
    joules = joules * amps;
    joules = joules * amps;
    joules = joules * 0.5;
    WriteResult(dialog, kEnergyField, joules);
}

// A change in either input field or in either unit list recomputes the energy.
void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {kInductanceUnitList, kCurrentUnitList}))
        Recompute(dialog);
}

} // namespace

// The dialog procedure hands each message to the shared handler, with this form's opening and
// notification steps.
INT_PTR InductanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Initialise, OnNotification);
}
