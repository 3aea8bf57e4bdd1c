#include "calculators/energy/stored_energy.h"

#include <array>

namespace {

constexpr int kElementField = 1144;
constexpr int kDriveField = 1145;
constexpr int kEnergyField = 1146;
constexpr int kElementUnitList = 1160;
constexpr int kDriveUnitList = 1161;
constexpr std::array<int, 2> kInputFields{kElementField, kDriveField};

void Open(HWND dialog, const StoredEnergyForm& form) {
    FillUnitList(dialog, kElementUnitList, form.elementUnits);
    FillUnitList(dialog, kDriveUnitList, form.driveUnits);
}

void Recompute(HWND dialog, const StoredEnergyForm& form) {
    const auto inputs = ReadScreenedInputs(dialog, kInputFields, {kEnergyField});
    if (!inputs) return;
    const auto [element, drive] = *inputs;
    const double elementFactor = SelectedFactor(dialog, kElementUnitList, form.elementUnits);
    const double driveFactor = SelectedFactor(dialog, kDriveUnitList, form.driveUnits);

    // The scaled voltage or current enters twice, so its unit factor counts twice.
    const double y = drive * driveFactor;
    double joules = element * elementFactor;
    joules = joules * y;
    joules = joules * y;
    joules = joules * 0.5;
    WriteResult(dialog, kEnergyField, joules);
}

void OnNotification(HWND dialog, const StoredEnergyForm& form,
                    const ControlNotification& notification) {
    if (IsFieldOrListChange(notification, kInputFields, {kElementUnitList, kDriveUnitList}))
        Recompute(dialog, form);
}

} // namespace

INT_PTR StoredEnergyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            const StoredEnergyForm& form) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, form, Open, OnNotification);
}
