// Ohm's law calculator: solves for power, voltage, current or resistance from two of the others.
// The mode list picks the quantity solved for; the second-quantity list picks what the second
// input holds and, with its shown entry, labels it. Labels and unit lists follow both choices.
#include <array>
#include <iterator>
#include <string_view>

#include "calculators/calculators.h"
#include "calculators/power/power_forms.h"

namespace {

constexpr std::array<int, 2> kInputs = {IDC_OHMS_FIRST, IDC_OHMS_SECOND};
constexpr std::array<int, 1> kOutputs = {IDC_OHMS_RESULT};

// A quantity of the relation: the symbol that labels its field, and its units with the factors
// they stand for beside an input (into the base unit) and beside the result (out of it).
struct Quantity {
    std::u16string_view symbol;
    UnitPair inputUnits;
    UnitPair resultUnits;
};

constexpr Quantity kVoltage{
    u"V", {{{u"Volts", 1}, {u"KVolts", 1000}}}, {{{u"Volts", 1}, {u"KVolts", 0.001}}}};
constexpr Quantity kCurrent{
    u"I", {{{u"Amps", 1}, {u"mAmps", 0.001}}}, {{{u"Amps", 1}, {u"mAmps", 1000}}}};
constexpr Quantity kPower{
    u"E", {{{u"Watts", 1}, {u"KWatts", 1000}}}, {{{u"Watts", 1}, {u"KWatts", 0.001}}}};
constexpr Quantity kResistance{
    u"R", {{{u"Ohms", 1}, {u"KOhms", 1000}}}, {{{u"Ohms", 1}, {u"KOhms", 0.001}}}};

// The relations, with a the first input, b the second (both in base units) and f the result's
// unit factor. Each keeps its order of operations, which decides the rounding.
using Relation = double (*)(double a, double b, double f);
double Product(double a, double b, double f) {
    return (b * a) * f;
}
double SecondOverFirst(double a, double b, double f) {
    return (b / a) * f;
}
double FirstOverSecond(double a, double b, double f) {
    return (a / b) * f;
}
double FirstSquaredOverSecond(double a, double b, double f) {
    return ((a / b) * a) * f;
}

struct SecondQuantity {
    const Quantity* quantity;
    Relation relation;
};

struct Mode {
    const Quantity* first;
    std::array<SecondQuantity, 2> seconds;
    const Quantity* result;
};

// In the order of the mode list.
constexpr std::u16string_view kModeNames[] = {u"Power", u"Voltage", u"Current", u"Resistance"};
constexpr Mode kModes[] = {
    // E = V x I, E = V^2 / R
    {&kVoltage, {{{&kCurrent, Product}, {&kResistance, FirstSquaredOverSecond}}}, &kPower},
    // V = E / I, V = I x R
    {&kCurrent, {{{&kPower, SecondOverFirst}, {&kResistance, Product}}}, &kVoltage},
    // I = E / V, I = V / R
    {&kVoltage, {{{&kPower, SecondOverFirst}, {&kResistance, FirstOverSecond}}}, &kCurrent},
    // R = V / I, R = V^2 / E
    {&kVoltage, {{{&kCurrent, FirstOverSecond}, {&kPower, FirstSquaredOverSecond}}}, &kResistance},
};
static_assert(std::size(kModeNames) == std::size(kModes));

const Mode& SelectedMode(HWND dialog) {
    return SelectedEntry(dialog, IDC_OHMS_MODE, kModes);
}

// Like a unit factor, the second quantity is chosen by the selection index alone.
const SecondQuantity& SelectedSecond(HWND dialog, const Mode& mode) {
    return SelectedEntry(dialog, IDC_OHMS_SECOND_QUANTITY, mode.seconds);
}

// Installs a mode's labels and lists, each list at its first entry. The typed texts stay.
void InstallMode(HWND dialog, const Mode& mode) {
    FillList(dialog, IDC_OHMS_SECOND_QUANTITY,
             {mode.seconds[0].quantity->symbol, mode.seconds[1].quantity->symbol});
    FillUnitList(dialog, IDC_OHMS_FIRST_UNITS, mode.first->inputUnits);
    FillUnitList(dialog, IDC_OHMS_SECOND_UNITS, mode.seconds[0].quantity->inputUnits);
    FillUnitList(dialog, IDC_OHMS_RESULT_UNITS, mode.result->resultUnits);
    SetControlText(dialog, IDC_OHMS_FIRST_LABEL, mode.first->symbol);
    SetControlText(dialog, IDC_OHMS_RESULT_LABEL, mode.result->symbol);
}

// Only the second input's units change; the other unit selections stay.
void InstallSecondQuantity(HWND dialog) {
    const SecondQuantity& second = SelectedSecond(dialog, SelectedMode(dialog));
    FillUnitList(dialog, IDC_OHMS_SECOND_UNITS, second.quantity->inputUnits);
}

void Open(HWND dialog) {
    FillList(dialog, IDC_OHMS_MODE, kModeNames);
    InstallMode(dialog, kModes[0]);
}

void Recompute(HWND dialog) {
    const auto values = ReadScreenedInputs(dialog, kInputs, kOutputs);
    if (!values) return;
    const Mode& mode = SelectedMode(dialog);
    const SecondQuantity& second = SelectedSecond(dialog, mode);
    const double a =
        (*values)[0] * SelectedFactor(dialog, IDC_OHMS_FIRST_UNITS, mode.first->inputUnits);
    const double b =
        (*values)[1] * SelectedFactor(dialog, IDC_OHMS_SECOND_UNITS, second.quantity->inputUnits);
    const double f = SelectedFactor(dialog, IDC_OHMS_RESULT_UNITS, mode.result->resultUnits);
    WriteResult(dialog, IDC_OHMS_RESULT, second.relation(a, b, f));
}

// Edits of the inputs and steps of any list recompute; a mode or second-quantity step first
// installs what it changes. The label edits and the result start nothing.
void OnNotification(HWND dialog, const ControlNotification& notification) {
    if (!IsFieldOrListChange(notification, {IDC_OHMS_FIRST, IDC_OHMS_SECOND},
                             {IDC_OHMS_MODE, IDC_OHMS_FIRST_UNITS, IDC_OHMS_SECOND_QUANTITY,
                              IDC_OHMS_SECOND_UNITS, IDC_OHMS_RESULT_UNITS}))
        return;
    if (notification.code == LBN_SELCHANGE) {
        if (notification.controlId == IDC_OHMS_MODE) InstallMode(dialog, SelectedMode(dialog));
        if (notification.controlId == IDC_OHMS_SECOND_QUANTITY) InstallSecondQuantity(dialog);
    }
    Recompute(dialog);
}

} // namespace

INT_PTR OhmsLawDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, Open, OnNotification);
}
