#pragma once
// Runs an operation once for each host call it makes, with that call made to fail, then to throw,
// and checks after each run that every reference came back and no command sequence is left open.
#include <functional>

#include "FaultInjection.h"

namespace testing_support {

struct HostFault {
    hostsdk::FaultMode mode;
    long call;  // the n-th host call of the run
};

// `prepare` sets up each run before its fault is armed (its references are not counted); `run` is
// the operation, whose host exception or allocation failure ends the run; `check`, when given,
// looks at the outcome once the fault is cleared. The sweep ends when a run makes fewer calls
// than the one to be faulted.
void SweepHostFaults(const std::function<void()>& prepare, const std::function<void()>& run,
                     const std::function<void(const HostFault&)>& check = nullptr);

}  // namespace testing_support
