/*
 * Runs one queued step per wait for input. Once the queue is empty, the round callback decides
 * each further wait; without one, or when it returns false, the display asks the device to stop
 * with its stop code.
 */
#include "step_display.h"

#include <gtest/gtest.h>

namespace zk::test {

StepDisplay::StepDisplay(std::vector<Step> steps, int stopCode)
    : steps_(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end())),
      stopCode_(stopCode) {}

void StepDisplay::WaitForInput() {
    ++waits_;
    if (!steps_.empty()) {
        // Taken off the queue before it runs: the step may queue more.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;
    }
    if (round_ && round_()) return;
    // Marks the run as ended for want of steps, which the program fixture checks after the run.
    ranOut_ = true;
    device::RequestStop(stopCode_);
}

void ExpectNoStepsLeft(const StepDisplay& display) {
    const std::size_t left = display.stepsLeft();
    EXPECT_EQ(left, 0u) << "the program ended with " << left << (left == 1 ? " step" : " steps")
                        << " left: their input and checks never ran";
}

} // namespace zk::test
