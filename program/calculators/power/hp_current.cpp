// Horsepower current calculator: the current a motor of a given output horsepower draws, from
// its supply voltage, efficiency and power factor.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

// I = HP x 746 / (V x PF x Ef (x 1.732 on three phases)), in this order of operations; the
// current unit scales the result.
double HorsepowerCurrent(const MotorReading& r) {
    const double voltage = r.fields[0];
    const double horsepower = r.fields[1];
    const double efficiency = r.fields[2];
    const double a = horsepower * kWattsPerHorsepower;
    double b = voltage * r.voltageFactor;
    b = b * r.powerFactor;
    b = b * efficiency;
    b = b * r.phaseFactor;
    const double i = a / b;
    return i * r.currentFactor;
}

constexpr MotorForm kHpCurrentForm{{{{u"Amps", 1}, {u"mAmps", 1000}}}, HorsepowerCurrent};

} // namespace

INT_PTR HpCurrentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return MotorFormMessage(dialog, message, wParam, lParam, kHpCurrentForm);
}
