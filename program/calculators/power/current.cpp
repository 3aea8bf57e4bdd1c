// Current calculator: the current a single- or three-phase load draws from its real power,
// voltage and power factor. It shares its form with the power calculator and relabels it.
#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

constexpr LabelText kLabels[] = {{1164, u"E"}, {1165, u"V"}, {1166, u"PF"}, {1167, u"I"}};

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
    {1162, 1163, 1161},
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
