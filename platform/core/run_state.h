// What a run of the program leaves in the platform's layers and a reset must put back as at
// start: the queue, the focus, the modal loops, the input panel's latch and the like. Caches of
// what stays the same for the whole process (classes, loaded resources, glyphs) are not run state.
//
// Each layer that keeps run state registers the one function that clears it, beside that state
// and at start (a namespace-scope registrar), so that Reset finds every such state here and no
// list of them is kept by hand. The state itself stays as it is declared (constant-initialised
// where it is so).
#pragma once

namespace zk::core {

// Registers `reset`, which puts one layer's run state back as at start; registering the same
// function again does nothing. Answers true, for use as a registrar's initialiser.
bool AddRunStateReset(void (*reset)());

// Calls every registered reset. Each clears only its own values, and every window is gone by
// then, so their order does not matter.
void ResetRunStates();

} // namespace zk::core
