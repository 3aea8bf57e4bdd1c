// What the power calculators share: unit lists with their factors, the screened reading of input
// fields, and the two form families built on them:
// - the phase forms (power, current, power factor): a "Single Phase"/"Three Phase" mode list,
//   three screened inputs 1144 to 1146, a result in 1147 and three unit lists 1161 to 1163;
// - the motor forms (horsepower, horsepower current, horsepower efficiency): a "DC"/"Single
//   Phase"/"Three Phase" mode list, three screened inputs 1144 to 1146, a power-factor field 1147
//   that only the alternating-current modes use, a result in 1148 and unit lists 1161 and 1162.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "frame/frame.h"
#include "platform/api.h"

// 1.732 is the three-phase factor the trade uses; it is deliberately not the square root of 3.
inline constexpr double kThreePhaseFactor = 1.732;

// A unit list: its two entries and the factor each stands for.
struct UnitPair {
    std::array<std::u16string_view, 2> entries;
    std::array<double, 2> factors;
};

// Fills a unit list with its two entries and selects the first.
void FillUnitList(HWND dialog, int listId, const UnitPair& units);

// The factor of a unit list's selection: the first factor at selection 0, the second at any
// other.
double SelectedFactor(HWND dialog, int listId, const UnitPair& units);

// Whether a notification is an edit of one of the input fields or a selection step of one of the
// lists: the changes that recompute a form.
bool IsFieldOrListChange(const ControlNotification& notification,
                         std::initializer_list<int> inputIds, std::initializer_list<int> listIds);

// Reads the input fields, screens them (clearing a lone " ", "e" or "E", emptying the outputs
// when one is empty) and, when the recompute may go on, writes their numbers into `values`.
// Gives whether the recompute may go on.
bool ReadScreenedValues(HWND dialog, std::span<const int> inputIds, std::span<const int> outputIds,
                        std::span<double> values);

// ---- Phase forms ----------------------------------------------------------------------------

// One recompute's inputs: the three fields' numbers, the factors of the three unit lists (1161,
// 1162, 1163) and the phase factor.
struct PhaseReading {
    std::array<double, 3> fields;
    std::array<double, 3> unitFactors;
    double phaseFactor;
};

struct LabelText {
    int controlId;
    std::u16string_view text;
};

struct PhaseForm {
    std::u16string_view caption; // empty: the template's caption stays
    std::span<const LabelText> labels;
    std::array<int, 3> unitListFillOrder;
    std::array<UnitPair, 3> units; // of lists 1161, 1162, 1163
    double (*formula)(const PhaseReading&);
};

void OpenPhaseForm(HWND dialog, const PhaseForm& form);
bool IsPhaseFormChange(UINT message, WPARAM wParam, LPARAM lParam);
void RecomputePhaseForm(HWND dialog, const PhaseForm& form);

// ---- Motor forms ----------------------------------------------------------------------------

inline constexpr double kWattsPerHorsepower = 746;

// One recompute's inputs: the three screened fields' numbers, the power factor (1.0 on direct
// current), the factors of the voltage (1161) and current (1162) unit lists, and the phase
// factor.
struct MotorReading {
    std::array<double, 3> fields;
    double powerFactor;
    double voltageFactor;
    double currentFactor;
    double phaseFactor;
};

struct MotorForm {
    UnitPair currentUnits; // list 1162
    double (*formula)(const MotorReading&);
};

void OpenMotorForm(HWND dialog, const MotorForm& form);
bool IsMotorFormChange(UINT message, WPARAM wParam, LPARAM lParam);
void RecomputeMotorForm(HWND dialog, const MotorForm& form);
