// Horsepower efficiency calculator: the efficiency of a motor, as a plain fraction, from its
// supply voltage, current, output horsepower and power factor.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

// Ef = HP x 746 / (I x V x PF (x 1.732 on three phases)), in this order of operations. Nothing
// clamps it to 1: impossible inputs show as they come out.
double HorsepowerEfficiency(const MotorReading& r) {
    const double voltage = r.fields[0];
    const double current = r.fields[1];
    const double horsepower = r.fields[2];
    const double a = horsepower * kWattsPerHorsepower;
    const double b = current * r.currentFactor;
    const double c = voltage * r.voltageFactor;
    double d = b * c;
    d = d * r.powerFactor;
    d = d * r.phaseFactor;
    return a / d;
}

constexpr MotorForm kHpEfficiencyForm{{{u"Amps", u"mAmps"}, {1, 0.001}}, HorsepowerEfficiency};

} // namespace

INT_PTR HpEfficiencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto r = HandleFrameMessage(dialog, message, wParam, lParam)) return *r;
    switch (message) {
    case WM_INITDIALOG: OpenMotorForm(dialog, kHpEfficiencyForm); return TRUE;
    case WM_COMMAND:
        if (IsMotorFormChange(message, wParam, lParam))
            RecomputeMotorForm(dialog, kHpEfficiencyForm);
        return FALSE;
    default: return FALSE;
    }
}
