/*
 * Runs the form shared by the capacitance and inductance energy calculators, with the form's unit
 * lists: opening fills both lists, and any edit of either field or change of either list
 * recomputes E = 0.5 × X × Y × Y. StoredEnergyMessage hands the form, Open and OnNotification to
 * HandleCalculatorMessage.
 */
#include "calculators/energy/stored_energy.h"

#include <array>

namespace {

constexpr std::array<int, 2> kInputFields{IDC_STORED_ELEMENT, IDC_STORED_DRIVE};

void Open(HWND dialog, const StoredEnergyForm& form) {
    FillUnitList(dialog, IDC_STORED_ELEMENT_UNITS, form.elementUnits);
    FillUnitList(dialog, IDC_STORED_DRIVE_UNITS, form.driveUnits);
}

void Recompute(HWND dialog, const StoredEnergyForm& form) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {IDC_STORED_ENERGY});
    // When the inputs fail screening, no energy is computed or written here.
    if (!inputs) return;
    const auto [element, drive] = *inputs;
    const double elementFactor =
        SelectedFactor(dialog, IDC_STORED_ELEMENT_UNITS, form.elementUnits);
    const double driveFactor = SelectedFactor(dialog, IDC_STORED_DRIVE_UNITS, form.driveUnits);

    // The scaled voltage or current enters twice, so its unit factor counts twice.
    const double y = drive * driveFactor;
    // Example: 10 micFarad at 100 Volt gives 1e-5 × 100 × 100 × 0.5 = 0.05 joules.
    double joules = element * elementFactor;
    joules = joules * y;
    joules = joules * y;
    joules = joules * 0.5;
    WriteResult(dialog, IDC_STORED_ENERGY, joules);
}

void OnNotification(HWND dialog, const StoredEnergyForm& form,
                    const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields,
                            {IDC_STORED_ELEMENT_UNITS, IDC_STORED_DRIVE_UNITS}))
        Recompute(dialog, form);
}

} // namespace

INT_PTR StoredEnergyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            const StoredEnergyForm& form) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, form, Open, OnNotification);
}
