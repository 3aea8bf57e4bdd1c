// The catalogue's twenty rows: what each shows, which template its form is built from and which
// calculator runs it. Several calculators share a template; each has its own procedure.
#include "calculators/calculators.h"
#include "app/application.h"

namespace {

// Each row's text fits a slot of 32 characters, terminator included.
constexpr bool FitsRowSlot(const std::array<CatalogueEntry, kCatalogueSize>& rows) {
    for (const CatalogueEntry& row : rows)
        if (row.text.size() > 31) return false;
    return true;
}

constexpr std::array<CatalogueEntry, kCatalogueSize> kRows{{
    {u"Ohm's Law Calculator", 175, OhmsLawDialogProc},
    {u"Power Calculator", 177, PowerDialogProc},
    {u"Current Calculator", 177, CurrentDialogProc},
    {u"HorsePower", 178, HorsePowerDialogProc},
    {u"HP Current Calculator", 179, HpCurrentDialogProc},
    {u"HP Efficiency Calculator", 180, HpEfficiencyDialogProc},
    {u"PowerFactor", 181, PowerFactorDialogProc},
    {u"Light Calculator", 182, LightDialogProc},
    {u"Energy Cost Calculator", 183, EnergyCostDialogProc},
    {u"R Energy Storage", 184, ResistanceEnergyDialogProc},
    {u"L Energy Storage", 185, InductanceEnergyDialogProc},
    {u"C Energy Storage", 186, CapacitanceEnergyDialogProc},
    {u"Star - Delta", 187, StarDeltaDialogProc},
    {u"Reactance Calculator", 188, ReactanceDialogProc},
    {u"Resonant Frequency", 189, ResonantFrequencyDialogProc},
    {u"Inductor Sizing", 191, InductorSizingDialogProc},
    {u"Capacitor Sizing", 190, CapacitorSizingDialogProc},
    {u"Resistance Calculator", 192, ResistanceNetworkDialogProc},
    {u"Capacitance Calculator", 192, CapacitanceNetworkDialogProc},
    {u"Inductance Calculator ", 192, InductanceNetworkDialogProc},
}};

static_assert(FitsRowSlot(kRows));

} // namespace

const std::array<CatalogueEntry, kCatalogueSize> kCatalogue = kRows;
