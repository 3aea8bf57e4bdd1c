// The two form families of the power calculators:
// - the phase forms (power, current, power factor): a "Single Phase"/"Three Phase" mode list,
//   three screened inputs in fields 1 to 3, the result in field 4 and three unit lists;
// - the motor forms (horsepower, horsepower current, horsepower efficiency): a "DC"/"Single
//   Phase"/"Three Phase" mode list, three screened inputs in fields 1 to 3, a power-factor field 4
//   that only the alternating-current modes use, the result in field 5 and unit lists 1 and 2.
// (The fields, labels and lists are IDC_POWER_FIELD1 and so on, in resources/power_ids.h.)
// Each family has one dialog message handler; a form description says what differs between its
// calculators.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "frame/frame.h"
#include "platform/api.h"
#include "resources/power_ids.h"

// 1.732 is the three-phase factor the trade uses; it is deliberately not the square root of 3.
inline constexpr double kThreePhaseFactor = 1.732;

// Every unit list of the power calculators has two entries: the first factor at selection 0, the
// second at any other.
using UnitPair = std::array<UnitEntry, 2>;

// ---- Phase forms ----------------------------------------------------------------------------

// One recompute's inputs: the three fields' numbers, the factors of the three unit lists (1 to
// 3) and the phase factor.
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
    std::array<UnitPair, 3> units; // of unit lists 1, 2 and 3
    double (*formula)(const PhaseReading&);
};

// Handles one message of a phase form's dialog: the frame's messages first, then the form's
// opening and the changes that recompute it.
INT_PTR PhaseFormMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const PhaseForm& form);

// ---- Motor forms ----------------------------------------------------------------------------

inline constexpr double kWattsPerHorsepower = 746;

// One recompute's inputs: the three screened fields' numbers, the power factor (1.0 on direct
// current), the factors of the voltage (1) and current (2) unit lists, and the phase factor.
struct MotorReading {
    std::array<double, 3> fields;
    double powerFactor;
    double voltageFactor;
    double currentFactor;
    double phaseFactor;
};

struct MotorForm {
    UnitPair currentUnits; // unit list 2
    double (*formula)(const MotorReading&);
};

// Handles one message of a motor form's dialog: the frame's messages first, then the form's
// opening and the changes that recompute it.
INT_PTR MotorFormMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                         const MotorForm& form);
