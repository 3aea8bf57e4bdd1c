// The native variant: a script run has its process to itself, so no one waits for a turn.
#include "display/script/page_turn.h"

namespace zk::script {

void GivePageATurn() {}

} // namespace zk::script
