// What the calculators of capacitances and inductances share: the unit lists they offer beside a
// capacitance or an inductance they read (each factor takes the typed value into farads or
// henries), and two pi as the trade writes it.
#pragma once

#include <array>

#include "frame/frame.h"

// Each factor is the double nearest to its power of ten, written as a literal: a product such as
// 1e-3 * 1e-3 lands on a neighbouring double and can change the last shown digit.
inline constexpr std::array<UnitEntry, 5> kCapacitanceInputUnits{{
    {u"Farad", 1},
    {u"mFarad", 1e-3},
    {u"micFarad", 1e-6},
    {u"nFarad", 1e-9},
    {u"pFarad", 1e-12},
}};

// 2 pi to six decimals, not the double nearest to it: the results depend on this value.
inline constexpr double kTwoPi = 6.283184;

inline constexpr std::array<UnitEntry, 2> kInductanceInputUnits{
    {{u"Henry", 1}, {u"mHenry", 0.001}}};
