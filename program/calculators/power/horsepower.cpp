// Horsepower calculator: the output horsepower of a motor from its supply voltage, current,
// efficiency and power factor.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

// The double nearest to 1/746: the product is multiplied by it rather than divided by 746 watts.
constexpr double kHorsepowerPerWatt = 0.0013404825737265416;

// HP = I x V x PF x Ef (x 1.732 on three phases) / 746, in this order of operations.
double Horsepower(const MotorReading& r) {
    const double voltage = r.fields[0];
    const double current = r.fields[1];
    const double efficiency = r.fields[2];
    const double a = current * r.currentFactor;
    const double b = voltage * r.voltageFactor;
    double h = a * b;
    h = h * r.powerFactor;
    h = h * efficiency;
    h = h * r.phaseFactor;
    return h * kHorsepowerPerWatt;
}

constexpr MotorForm kHorsepowerForm{{{{u"Amps", 1}, {u"mAmps", 0.001}}}, Horsepower};

} // namespace

INT_PTR HorsePowerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return MotorFormMessage(dialog, message, wParam, lParam, kHorsepowerForm);
}
