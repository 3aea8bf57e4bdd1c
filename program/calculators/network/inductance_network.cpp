// Inductance network calculator: the total of up to 24 inductances in series (their sum) or in
// parallel (one over the sum of their reciprocals), in henries or millihenries.
#include <array>

#include "calculators/calculators.h"
#include "calculators/network/network_form.h"

namespace {

constexpr std::array<network::Unit, 2> kUnits{{
    {u"Henry", 1.0, 1.0},
    {u"mHenry", 0.001, 1000.0},
}};

constexpr network::Component kInductance{
    u"Inductance Calculator", u"L", kUnits, network::Sum::Plain, network::Sum::Reciprocal,
    kDefaultResultFormat};

} // namespace

INT_PTR InductanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return network::NetworkDialogMessage(dialog, message, wParam, lParam, kInductance);
}
