// The application shell: start-up, the main window, and the calculator catalogue with its table.
#pragma once

#include <array>
#include <string_view>

#include "platform/api.h"
#include "resources/app_ids.h"

// One row of the catalogue: the text it shows, the dialog template of its calculator and the
// calculator's dialog procedure.
struct CatalogueEntry {
    std::u16string_view text;
    int templateId;
    DLGPROC dialogProc;
};

inline constexpr int kCatalogueSize = 20;
// The catalogue's rows in order; a row's position is its calculator index.
extern const std::array<CatalogueEntry, kCatalogueSize> kCatalogue;

// The module the program's resources come from, as given at start-up.
HINSTANCE ProgramModule();

// Finds a dialog template in the program's resources, loads it and runs it as a modal dialog
// owned by `owner`. Gives the dialog's result, or -1 without showing anything when the template
// is missing.
INT_PTR RunDialogResource(int templateId, HWND owner, DLGPROC dialogProc);

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CatalogueDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
