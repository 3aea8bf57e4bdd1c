// Runs the program's forms in-process, driven step by step as a user would: each step is one
// piece of input (or a check), run when the platform waits for input, after everything the
// previous step caused has been carried out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "platform/api.h"
#include "step_display.h"
#include "text.h"

namespace zk::test {

// Runs a dialog template of the program's resources with the given procedure, feeding it the
// steps. Gives the dialog's result.
INT_PTR RunDialogSteps(int templateId, DLGPROC dialogProc, std::vector<Step> steps);

// Runs the whole program (WinMain), feeding it the steps. Gives its exit code.
int RunProgramSteps(std::vector<Step> steps);

// The controls (by identifier) that have refused a typed character so far in this run.
std::vector<int> RefusedControls();

// Reading and driving the active window.
HWND Active();
HWND Item(int id);
std::u16string TextOf(int id);
void TapItem(int id);
void Type(std::u16string_view text);
void PressAndRelease(device::Key key);
void ChooseMenuItem(std::u16string_view text); // the right soft key's pop-up item
void SetSelection(int start, int end);
std::pair<int, int> SelectionOf(int id);

} // namespace zk::test
