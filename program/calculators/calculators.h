// The twenty calculators' dialog procedures, in the order of the catalogue.
#pragma once

#include "platform/api.h"

// Declares the dialog procedures that the catalogue table pairs with dialog templates. When the
// user selects a row and taps "Select", RunDialogResource loads that row's template and runs it
// modally with the row's procedure, owned by the catalogue dialog. Each one needs the DLGPROC
// signature so it can be stored in a CatalogueEntry.
INT_PTR OhmsLawDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PowerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// In the catalogue table this shares the IDD_POWER template with PowerDialogProc, so any change to
// that template's controls affects both calculators.
INT_PTR CurrentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HorsePowerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HpCurrentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR HpEfficiencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR PowerFactorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LightDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR EnergyCostDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ResistanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR InductanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CapacitanceEnergyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR StarDeltaDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ReactanceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR ResonantFrequencyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR InductorSizingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CapacitorSizingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// This procedure and the next two all run on the IDD_NETWORK template, so a change to that
// template's controls reaches all three calculators.
INT_PTR ResistanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CapacitanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR InductanceNetworkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
