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

constexpr MotorForm kHpEfficiencyForm{{{{u"Amps", 1}, {u"mAmps", 0.001}}}, HorsepowerEfficiency};

} // namespace

INT_PTR HpEfficiencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return MotorFormMessage(dialog, message, wParam, lParam, kHpEfficiencyForm);
}
