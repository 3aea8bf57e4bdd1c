/*
 * Builds the two families of power calculator forms, phase and motor, on a few shared helpers.
 * Opening a form fills its mode list and unit lists. A change filter passes only edits of the
 * input fields and selection changes of the lists. A recompute reads and screens the inputs,
 * gathers the unit and phase factors into a reading, and writes the form's formula result into its
 * output field. The motor recompute also enables or disables the power-factor field according to
 * the selected supply.
 */
#include "calculators/power/power_forms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kModeList = 1160;
constexpr int kVoltageUnitList = 1161;
constexpr int kCurrentUnitList = 1162;
constexpr int kThirdUnitList = 1163;

bool Contains(std::initializer_list<int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// ---- Phase forms ----------------------------------------------------------------------------

constexpr std::u16string_view kPhaseModes[] = {u"Single Phase", u"Three Phase"};
constexpr std::array<int, 3> kPhaseInputs = {1144, 1145, 1146};
constexpr std::array<int, 1> kPhaseOutputs = {1147};
constexpr std::array<int, 3> kPhaseUnitLists = {kVoltageUnitList, kCurrentUnitList, kThirdUnitList};

// Uses the position of listId in kPhaseUnitLists as the index into form.units, so 1162 picks
// units[1]; listId must be one of the three lists.
const UnitPair& PhaseUnitsOf(const PhaseForm& form, int listId) {
    const auto at = std::find(kPhaseUnitLists.begin(), kPhaseUnitLists.end(), listId);
    return form.units[static_cast<std::size_t>(at - kPhaseUnitLists.begin())];
}

// ---- Motor forms ----------------------------------------------------------------------------

// What each entry of the motor mode list means for the formula and the power-factor field.
struct MotorSupply {
    std::u16string_view name;
    double phaseFactor;
    bool usesPowerFactor;
};

// The order must match the mode list, since a list selection index picks the entry: 0 is DC, 1 is
// single phase, 2 is three phase.
constexpr MotorSupply kMotorSupplies[] = {
    {u"DC", 1.0, false},
    {u"Single Phase", 1.0, true},
    {u"Three Phase", kThreePhaseFactor, true},
};
// The list entries are taken from the supply names, so the mode list and kMotorSupplies cannot
// drift apart.
constexpr std::u16string_view kMotorModes[] = {kMotorSupplies[0].name, kMotorSupplies[1].name,
                                               kMotorSupplies[2].name};

constexpr int kPowerFactorField = 1147;
constexpr std::array<int, 3> kMotorScreenedInputs = {1144, 1145, 1146};
constexpr std::array<int, 1> kMotorOutputs = {1148};

constexpr UnitPair kMotorVoltageUnits{{u"Volts", u"KVolts"}, {1, 1000}};

// The clamp turns a missing selection (-1) into DC and an index past the end into three phase.
const MotorSupply& SelectedSupply(HWND dialog) {
    const int last = static_cast<int>(std::size(kMotorSupplies)) - 1;
    return kMotorSupplies[std::clamp(ListSelection(dialog, kModeList), 0, last)];
}

// The power factor enters the formula only on alternating current; on direct current the field's
// text is not read at all. The field is not screened: an empty or lone-letter text reads 0.
double MotorPowerFactor(HWND dialog, const MotorSupply& supply) {
    if (!supply.usesPowerFactor) return 1.0;
    return ParseFieldNumber(ReadField(dialog, kPowerFactorField));
}

} // namespace

void FillUnitList(HWND dialog, int listId, const UnitPair& units) {
    FillList(dialog, listId, units.entries);
}

double SelectedFactor(HWND dialog, int listId, const UnitPair& units) {
    return PairFactor(dialog, listId, units.factors[0], units.factors[1]);
}

bool IsFieldOrListChange(const ControlNotification& notification,
                         std::initializer_list<int> inputIds, std::initializer_list<int> listIds) {
    if (notification.code == EN_CHANGE) return Contains(inputIds, notification.controlId);
    if (notification.code == LBN_SELCHANGE) return Contains(listIds, notification.controlId);
    return false;
}

bool ReadScreenedValues(HWND dialog, std::span<const int> inputIds, std::span<const int> outputIds,
                        std::span<double> values) {
    std::vector<std::u16string> texts;
    // Reserving first means push_back never reallocates, so each ScreenedField's view keeps
    // pointing at its own text.
    texts.reserve(inputIds.size());
    std::vector<ScreenedField> fields;
    fields.reserve(inputIds.size());
    for (const int id : inputIds) {
        texts.push_back(ReadField(dialog, id));
        fields.push_back({id, texts.back()});
    }
    if (!ScreenInputFields(dialog, fields, outputIds)) return false;
    // values must hold at least one slot per input; the parsing runs only after screening has let
    // the recompute go on.
    std::transform(texts.begin(), texts.end(), values.begin(), ParseFieldNumber);
    return true;
}

void OpenPhaseForm(HWND dialog, const PhaseForm& form) {
    if (!form.caption.empty()) SetWindowTextW(dialog, std::u16string(form.caption).c_str());
    FillList(dialog, kModeList, kPhaseModes);
    // Lists are filled in the form's own order, and each gets the UnitPair at its slot in
    // form.units.
    for (const int listId : form.unitListFillOrder)
        FillUnitList(dialog, listId, PhaseUnitsOf(form, listId));
    for (const LabelText& label : form.labels)
        SetDlgItemTextW(dialog, label.controlId, std::u16string(label.text).c_str());
}

bool IsPhaseFormChange(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto notification = AsControlNotification(message, wParam, lParam);
    // The output 1147 is not among the inputs, so writing the result does not count as a change
    // that recomputes.
    return notification &&
           IsFieldOrListChange(*notification, {1144, 1145, 1146},
                               {kModeList, kVoltageUnitList, kCurrentUnitList, kThirdUnitList});
}

void RecomputePhaseForm(HWND dialog, const PhaseForm& form) {
    PhaseReading reading{};
    // When screening stops the recompute, the result is not written; the factors are not read
    // either.
    if (!ReadScreenedValues(dialog, kPhaseInputs, kPhaseOutputs, reading.fields)) return;
    for (std::size_t i = 0; i < kPhaseUnitLists.size(); ++i)
        reading.unitFactors[i] = SelectedFactor(dialog, kPhaseUnitLists[i], form.units[i]);
    // Selection 0 (single phase) gives 1.0 and any other selection gives 1.732.
    reading.phaseFactor = PairFactor(dialog, kModeList, 1.0, kThreePhaseFactor);
    WriteResult(dialog, kPhaseOutputs[0], form.formula(reading));
}

void OpenMotorForm(HWND dialog, const MotorForm& form) {
    FillList(dialog, kModeList, kMotorModes);
    FillUnitList(dialog, kVoltageUnitList, kMotorVoltageUnits);
    FillUnitList(dialog, kCurrentUnitList, form.currentUnits);
}

bool IsMotorFormChange(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto notification = AsControlNotification(message, wParam, lParam);
    // Here 1147 is the power-factor input and counts as a change, while the output 1148 does not.
    return notification && IsFieldOrListChange(*notification, {1144, 1145, 1146, kPowerFactorField},
                                               {kModeList, kVoltageUnitList, kCurrentUnitList});
}

void RecomputeMotorForm(HWND dialog, const MotorForm& form) {
    // The power-factor field follows the mode before anything else, so that it does so even when
    // the screening below ends the recompute.
    const MotorSupply& supply = SelectedSupply(dialog);
    EnableWindow(GetDlgItem(dialog, kPowerFactorField), supply.usesPowerFactor ? TRUE : FALSE);

    MotorReading reading{};
    if (!ReadScreenedValues(dialog, kMotorScreenedInputs, kMotorOutputs, reading.fields)) return;
    // On DC this gives 1.0 without reading the field, so the formula can always multiply by it.
    reading.powerFactor = MotorPowerFactor(dialog, supply);
    reading.voltageFactor = SelectedFactor(dialog, kVoltageUnitList, kMotorVoltageUnits);
    reading.currentFactor = SelectedFactor(dialog, kCurrentUnitList, form.currentUnits);
    reading.phaseFactor = supply.phaseFactor;
    WriteResult(dialog, kMotorOutputs[0], form.formula(reading));
}
