// Power factor calculator: the power factor of a single- or three-phase load from its real power,
// voltage and current.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

// PF = E / (I x V (x 1.732 on three phases)), in this order of operations. The quotient is not
// limited to 0..1: inconsistent inputs show what they give.
double PowerFactor(const PhaseReading& r) {
    const double power = r.fields[0] * r.unitFactors[0];
    const double voltage = r.fields[1] * r.unitFactors[1];
    const double current = r.fields[2] * r.unitFactors[2];
    double d = current * voltage;
    d = d * r.phaseFactor;
    return power / d;
}

// The caption and labels are the template's own.
constexpr PhaseForm kPowerFactorForm{
    {},
    {},
    {IDC_POWER_UNITS1, IDC_POWER_UNITS2, IDC_POWER_UNITS3},
    {{
        {{{u"Watts", 1}, {u"KWatts", 1000}}}, // input E
        {{{u"Volts", 1}, {u"KVolts", 1000}}}, // input V
        {{{u"Amps", 1}, {u"mAmps", 0.001}}},  // input I
    }},
    PowerFactor,
};

} // namespace

INT_PTR PowerFactorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return PhaseFormMessage(dialog, message, wParam, lParam, kPowerFactorForm);
}
