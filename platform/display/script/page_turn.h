// A script run in the page shares the tab with the page itself: now and then it gives the page's
// event loop a turn, so that the page answers input and shows what the script printed while a
// long script runs. Natively the run has its process to itself.
#pragma once

namespace zk::script {

// Gives the page a turn when the run has worked for a while since the last one; natively nothing.
void GivePageATurn();

} // namespace zk::script
