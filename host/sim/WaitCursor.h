#pragma once
// The host's wait cursor: shown while any holder lives.
#include <atomic>

namespace sim {

struct WaitCursor {
    std::atomic<int> holders{0};
    std::atomic<long> timesShown{0};
};

}  // namespace sim
