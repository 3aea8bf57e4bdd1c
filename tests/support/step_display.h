// The one stepping display of the tests and benchmarks: each time the program waits for input it
// runs the next step (a piece of input, or a check), after everything the previous step caused
// has been carried out.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "device/device.h"
#include "platform/api.h"

namespace zk::test {

using Step = std::function<void()>;

// Runs one step per wait; a step may queue further ones with Then. Once the steps have run out,
// the rounds given by WhileRounds run, one per wait; when there are none (or one gives false),
// the program is stopped with stopCode.
class StepDisplay : public device::Display {
  public:
    explicit StepDisplay(std::vector<Step> steps = {}, int stopCode = 0);

    void Then(Step step) { steps_.push_back(std::move(step)); }
    void WhileRounds(std::function<bool()> round) { round_ = std::move(round); }
    // Whether the program paints its windows while it waits, as for a display that shows pixels
    // (the default), or leaves them unpainted, as the script driver and the terminal do.
    void ShowPaintedScreen(bool shows) { showsPaintedScreen_ = shows; }

    void WaitForInput() override;
    void InputRefused(HWND control) override { refused_.push_back(GetDlgCtrlID(control)); }
    bool ShowsPaintedScreen() const override { return showsPaintedScreen_; }

    // Whether the display stopped the program for want of steps.
    bool ranOut() const { return ranOut_; }
    // The steps not yet run: when the program has ended, those it ended without.
    std::size_t stepsLeft() const { return steps_.size(); }
    int waits() const { return waits_; }
    // The controls (by identifier) that refused a typed character, in order.
    const std::vector<int>& refused() const { return refused_; }

  private:
    std::deque<Step> steps_;
    std::function<bool()> round_;
    std::vector<int> refused_;
    int stopCode_;
    int waits_ = 0;
    bool ranOut_ = false;
    bool showsPaintedScreen_ = true;
};

// A run that ended with steps left never ran their input or checks: a failure of the test, which
// names how many.
void ExpectNoStepsLeft(const StepDisplay& display);

} // namespace zk::test
