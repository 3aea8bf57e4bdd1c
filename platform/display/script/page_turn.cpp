// The page's variant: the run stops for a turn of the page's event loop (an Asyncify sleep) after
// every stretch of work.
#include "display/script/page_turn.h"

#include <emscripten.h>

namespace zk::script {
namespace {

// The work between two turns: short enough that the tab stays responsive, long enough that the
// turns (each at least one pass of the event loop) cost the run little.
constexpr double kStretchMs = 50;

double stretchStart = 0;

} // namespace

void GivePageATurn() {
    if (emscripten_get_now() - stretchStart < kStretchMs) return;
    emscripten_sleep(0);
    stretchStart = emscripten_get_now();
}

} // namespace zk::script
