/*
 * Implements the message handlers of the phase and motor form families, each by handing
 * HandleCalculatorMessage the form description with an opening callback and a notification
 * callback. Opening fills the mode list and unit lists, and for phase forms sets the caption and
 * labels. Any edit of a watched field or step of a watched list recomputes: the screened inputs
 * are read, and if screening fails nothing is written; otherwise unit, phase and power factors are
 * gathered into a reading whose formula result goes into the output field.
 */
#include "calculators/power/power_forms.h"

#include <algorithm>
#include <string>

namespace {

// Only the motor forms hold volts in list 1 and current in list 2; in the phase forms each list
// holds whatever form.units gives it.
constexpr int kVoltageUnitList = IDC_POWER_UNITS1;
constexpr int kCurrentUnitList = IDC_POWER_UNITS2;
constexpr int kThirdUnitList = IDC_POWER_UNITS3;

// ---- Phase forms ----------------------------------------------------------------------------

constexpr std::u16string_view kPhaseModes[] = {u"Single Phase", u"Three Phase"};
constexpr std::array<int, 3> kPhaseInputs = {IDC_POWER_FIELD1, IDC_POWER_FIELD2, IDC_POWER_FIELD3};
constexpr std::array<int, 1> kPhaseOutputs = {IDC_POWER_FIELD4};
constexpr std::array<int, 3> kPhaseUnitLists = {kVoltageUnitList, kCurrentUnitList, kThirdUnitList};

// Maps a list to its position in kPhaseUnitLists, so form.units[0] always belongs to unit list 1
// whatever the fill order; listId must be one of the three lists.
const UnitPair& PhaseUnitsOf(const PhaseForm& form, int listId) {
    const auto at = std::find(kPhaseUnitLists.begin(), kPhaseUnitLists.end(), listId);
    return form.units[static_cast<std::size_t>(at - kPhaseUnitLists.begin())];
}

// With the current form's fill order {2, 3, 1}, list 2 is filled first, with Volts/KVolts
// (units[1]), and list 1 last, with Watts/KWatts. The power factor form has an empty caption and
// no labels, so the template's stay.
void OpenPhaseForm(HWND dialog, const PhaseForm& form) {
    if (!form.caption.empty()) SetWindowTextW(dialog, std::u16string(form.caption).c_str());
    FillList(dialog, IDC_POWER_MODE, kPhaseModes);
    for (const int listId : form.unitListFillOrder)
        FillUnitList(dialog, listId, PhaseUnitsOf(form, listId));
    for (const LabelText& label : form.labels)
        SetControlText(dialog, label.controlId, label.text);
}

void RecomputePhaseForm(HWND dialog, const PhaseForm& form) {
    const auto fields = ReadScreenedInputs(dialog, kPhaseInputs, kPhaseOutputs);
    if (!fields) return;
    // unitFactors[i] comes from unit list i+1 with form.units[i]; the phase factor is 1.0 or
    // kThreePhaseFactor, chosen by the mode list's selection.
    PhaseReading reading{};
    reading.fields = *fields;
    for (std::size_t i = 0; i < kPhaseUnitLists.size(); ++i)
        reading.unitFactors[i] = SelectedFactor(dialog, kPhaseUnitLists[i], form.units[i]);
    reading.phaseFactor = PairFactor(dialog, IDC_POWER_MODE, 1.0, kThreePhaseFactor);
    WriteResult(dialog, kPhaseOutputs[0], form.formula(reading));
}

void OnPhaseFormNotification(HWND dialog, const PhaseForm& form,
                             const ControlNotification& notification) {
    // The result field 4 is not watched, so writing the result starts no further recompute.
    if (IsFieldOrListChange(notification, kPhaseInputs,
                            {IDC_POWER_MODE, kVoltageUnitList, kCurrentUnitList, kThirdUnitList}))
        RecomputePhaseForm(dialog, form);
}

// ---- Motor forms ----------------------------------------------------------------------------

// What each entry of the motor mode list means for the formula and the power-factor field.
struct MotorSupply {
    std::u16string_view text;
    double phaseFactor;
    bool usesPowerFactor;
};

// In the order of the motor mode list, which SelectedSupply indexes by selection.
constexpr MotorSupply kMotorSupplies[] = {
    {u"DC", 1.0, false},
    {u"Single Phase", 1.0, true},
    {u"Three Phase", kThreePhaseFactor, true},
};

// Field 4 is left out of the screened inputs; MotorPowerFactor reads it on its own.
constexpr int kPowerFactorField = IDC_POWER_FIELD4;
constexpr std::array<int, 3> kMotorScreenedInputs = {IDC_POWER_FIELD1, IDC_POWER_FIELD2,
                                                     IDC_POWER_FIELD3};
constexpr std::array<int, 1> kMotorOutputs = {IDC_POWER_FIELD5};

constexpr UnitPair kMotorVoltageUnits{{{u"Volts", 1}, {u"KVolts", 1000}}};

const MotorSupply& SelectedSupply(HWND dialog) {
    return SelectedEntry(dialog, IDC_POWER_MODE, kMotorSupplies);
}

// The power factor enters the formula only on alternating current; on direct current the field's
// text is not read at all. The field is not screened: an empty or lone-letter text reads 0.
double MotorPowerFactor(HWND dialog, const MotorSupply& supply) {
    if (!supply.usesPowerFactor) return 1.0;
    return ParseFieldNumber(ReadField(dialog, kPowerFactorField));
}

void OpenMotorForm(HWND dialog, const MotorForm& form) {
    FillList(dialog, IDC_POWER_MODE, EntryTexts(kMotorSupplies));
    // Motor forms fill only lists 1 and 2; the voltage units are the same for each motor form, and
    // only the current units come from the form.
    FillUnitList(dialog, kVoltageUnitList, kMotorVoltageUnits);
    FillUnitList(dialog, kCurrentUnitList, form.currentUnits);
}

void RecomputeMotorForm(HWND dialog, const MotorForm& form) {
    // The power-factor field follows the mode before anything else, so that it does so even when
    // the screening below ends the recompute.
    const MotorSupply& supply = SelectedSupply(dialog);
    EnableWindow(GetDlgItem(dialog, kPowerFactorField), supply.usesPowerFactor ? TRUE : FALSE);

    const auto fields = ReadScreenedInputs(dialog, kMotorScreenedInputs, kMotorOutputs);
    if (!fields) return;
    MotorReading reading{};
    reading.fields = *fields;
    // On direct current this is 1.0, so the formulas' multiplication by it changes nothing.
    reading.powerFactor = MotorPowerFactor(dialog, supply);
    reading.voltageFactor = SelectedFactor(dialog, kVoltageUnitList, kMotorVoltageUnits);
    reading.currentFactor = SelectedFactor(dialog, kCurrentUnitList, form.currentUnits);
    reading.phaseFactor = supply.phaseFactor;
    WriteResult(dialog, kMotorOutputs[0], form.formula(reading));
}

void OnMotorFormNotification(HWND dialog, const MotorForm& form,
                             const ControlNotification& notification) {
    // The power-factor field is watched though unscreened, so typing a power factor recomputes as
    // well.
    if (IsFieldOrListChange(
            notification, {IDC_POWER_FIELD1, IDC_POWER_FIELD2, IDC_POWER_FIELD3, kPowerFactorField},
            {IDC_POWER_MODE, kVoltageUnitList, kCurrentUnitList}))
        RecomputeMotorForm(dialog, form);
}

} // namespace

INT_PTR PhaseFormMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const PhaseForm& form) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, form, OpenPhaseForm,
                                   OnPhaseFormNotification);
}

INT_PTR MotorFormMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const MotorForm& form) {
    return HandleCalculatorMessage(dialog, message, wParam, lParam, form, OpenMotorForm,
                                   OnMotorFormNotification);
}
