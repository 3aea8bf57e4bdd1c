// Power calculator: the real power of a single- or three-phase load from its voltage, current
// and power factor.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

constexpr LabelText kLabels[] = {{IDC_POWER_LABEL1, u"V"},
                                 {IDC_POWER_LABEL2, u"I"},
                                 {IDC_POWER_LABEL3, u"PF"},
                                 {IDC_POWER_LABEL4, u"E"}};

// E = V x I x PF (x 1.732 on three phases), in this order of operations.
double Power(const PhaseReading& r) {
    const double voltage = r.fields[0] * r.unitFactors[0];
    const double current = r.fields[1] * r.unitFactors[1];
    const double powerFactor = r.fields[2];
    double x = current * voltage;
    x = x * powerFactor;
    x = x * r.phaseFactor;
    return x * r.unitFactors[2];
}

constexpr PhaseForm kPowerForm{
    u"Power Calculator",
    kLabels,
    {IDC_POWER_UNITS1, IDC_POWER_UNITS2, IDC_POWER_UNITS3},
    {{
        {{{u"Volts", 1}, {u"KVolts", 1000}}},  // input V
        {{{u"Amps", 1}, {u"mAmps", 0.001}}},   // input I
        {{{u"Watts", 1}, {u"KWatts", 0.001}}}, // result E
    }},
    Power,
};

} // namespace

INT_PTR PowerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return PhaseFormMessage(dialog, message, wParam, lParam, kPowerForm);
}
