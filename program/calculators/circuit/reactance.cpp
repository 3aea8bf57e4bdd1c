// Reactance of an inductance (XL = 2 pi F L) or of a capacitance (XC = 1 / (2 pi F C)) at a
// frequency, with 2 pi taken as 6.283184.
#include <array>
#include <optional>

#include "calculators/calculators.h"
#include "calculators/component_units.h"
#include "frame/frame.h"
#include "resources/circuit_ids.h"

namespace {

constexpr std::array<int, 2> kInputFields{IDC_REACTANCE_FREQUENCY, IDC_REACTANCE_COMPONENT};
constexpr std::array<int, 1> kOutputFields{IDC_REACTANCE_RESULT};
constexpr std::array<int, 4> kLists{IDC_REACTANCE_MODE, IDC_REACTANCE_FREQUENCY_UNITS,
                                    IDC_REACTANCE_COMPONENT_UNITS, IDC_REACTANCE_RESULT_UNITS};

enum Mode { kInductive = 0, kCapacitive = 1 };

constexpr std::array<std::u16string_view, 2> kModeEntries{u"Inductive", u"Capacitive"};

constexpr std::array<UnitEntry, 2> kFrequencyUnits{{{u"Hertz", 1}, {u"KHertz", 1000}}};
// The result is worked out in ohms; its factor converts it out of ohms.
constexpr std::array<UnitEntry, 2> kResultUnits{{{u"Ohm", 1}, {u"KOhm", 0.001}}};

Mode SelectedMode(HWND dialog) {
    return ListSelection(dialog, IDC_REACTANCE_MODE) == kCapacitive ? kCapacitive : kInductive;
}

// The second field holds an inductance or a capacitance, as the mode says.
std::span<const UnitEntry> ComponentUnitsOf(Mode mode) {
    if (mode == kCapacitive) return kCapacitanceInputUnits;
    return kInductanceInputUnits;
}

// The operations run in this order, each rounded in turn; the inductive result takes its unit
// factor before 2 pi and the capacitive one after the division, and another order would change
// the last digits shown.
double Reactance(Mode mode, double frequency, double component, double resultFactor) {
    double reactance = component * frequency;
    if (mode == kInductive) {
        reactance = reactance * resultFactor;
        reactance = reactance * kTwoPi;
    } else {
        reactance = reactance * kTwoPi;
        reactance = 1.0 / reactance;
        reactance = reactance * resultFactor;
    }
    return reactance;
}

void Recompute(HWND dialog) {
    const Mode mode = SelectedMode(dialog);
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, kOutputFields);
    if (!inputs) return;
    const double frequency =
        (*inputs)[0] * SelectedFactor(dialog, IDC_REACTANCE_FREQUENCY_UNITS, kFrequencyUnits);
    const double component = (*inputs)[1] * SelectedFactor(dialog, IDC_REACTANCE_COMPONENT_UNITS,
                                                           ComponentUnitsOf(mode));
    const double resultFactor = SelectedFactor(dialog, IDC_REACTANCE_RESULT_UNITS, kResultUnits);
    WriteResult(dialog, IDC_REACTANCE_RESULT, Reactance(mode, frequency, component, resultFactor));
}

void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (IsNotification(notification, EN_CHANGE, kInputFields)) {
        Recompute(dialog);
    } else if (IsNotification(notification, LBN_SELCHANGE, kLists)) {
        // A new mode offers the units of the other kind of component, from the first one; the
        // typed numbers and the other lists' selections stay.
        if (notification.controlId == IDC_REACTANCE_MODE) {
            FillUnitList(dialog, IDC_REACTANCE_COMPONENT_UNITS,
                         ComponentUnitsOf(SelectedMode(dialog)));
        }
        Recompute(dialog);
    }
}

void Open(HWND dialog) {
    FillList(dialog, IDC_REACTANCE_MODE, kModeEntries);
    FillUnitList(dialog, IDC_REACTANCE_COMPONENT_UNITS, kInductanceInputUnits);
    FillUnitList(dialog, IDC_REACTANCE_FREQUENCY_UNITS, kFrequencyUnits);
    FillUnitList(dialog, IDC_REACTANCE_RESULT_UNITS, kResultUnits);
}

} // namespace

INT_PTR ReactanceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
