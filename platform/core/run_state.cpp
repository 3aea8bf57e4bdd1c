#include "core/run_state.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zk::core {
namespace {

// Constant-initialised, so that registrars may run in any order at start. One entry per
// registering file is plenty.
struct Registry {
    std::array<void (*)(), 16> resets{};
    std::size_t count = 0;
};

constinit Registry registry;

} // namespace

bool AddRunStateReset(void (*reset)()) {
    const auto end = registry.resets.begin() + static_cast<std::ptrdiff_t>(registry.count);
    if (std::find(registry.resets.begin(), end, reset) != end) return true;
    // A full table is a fault of the build (more registrars than entries), found at the first
    // start of any test: stop there rather than leave a state that Reset would not clear.
    if (registry.count == registry.resets.size()) std::abort();
    registry.resets[registry.count++] = reset;
    return true;
}

void ResetRunStates() {
    for (std::size_t i = 0; i < registry.count; ++i)
        registry.resets[i]();
}

} // namespace zk::core
