// Current calculator: the current a single- or three-phase load draws from its real power,
// voltage and power factor. It shares its form with the power calculator and relabels it.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

constexpr LabelText kLabels[] = {{IDC_POWER_LABEL1, u"E"},
                                 {IDC_POWER_LABEL2, u"V"},
                                 {IDC_POWER_LABEL3, u"PF"},
                                 {IDC_POWER_LABEL4, u"I"}};

// I = E / (V x PF (x 1.732 on three phases)), in this order of operations.
double Current(const PhaseReading& r) {
    const double power = r.fields[0] * r.unitFactors[0];
    const double voltage = r.fields[1] * r.unitFactors[1];
    const double powerFactor = r.fields[2];
    double d = voltage * powerFactor;
    d = d * r.phaseFactor;
    const double x = power / d;
    return x * r.unitFactors[2];
}

constexpr PhaseForm kCurrentForm{
    u"Current Calculator",
    kLabels,
    {IDC_POWER_UNITS2, IDC_POWER_UNITS3, IDC_POWER_UNITS1},
    {{
        {{{u"Watts", 1}, {u"KWatts", 1000}}}, // input E
        {{{u"Volts", 1}, {u"KVolts", 1000}}}, // input V
        {{{u"Amps", 1}, {u"mAmps", 1000}}},   // result I
    }},
    Current,
};

} // namespace

INT_PTR CurrentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return PhaseFormMessage(dialog, message, wParam, lParam, kCurrentForm);
}
