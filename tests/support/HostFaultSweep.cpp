/*
 * Repeats an operation with host call n faulted, for n from 1 upward, first in fail mode and then
 * in throw mode, checking references and open command sequences after each run.
 */
#include "HostFaultSweep.h"

#include <gtest/gtest.h>

#include <new>

#include "CommandSequences.h"
#include "HostException.h"
#include "ReferenceCheck.h"

namespace testing_support {

void SweepHostFaults(const std::function<void()>& prepare, const std::function<void()>& run,
                     const std::function<void(const HostFault&)>& check) {
    for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(testing::Message()
                         << (mode == hostsdk::FaultMode::kFail ? "failing" : "throwing")
                         << " host call " << n);
            prepare();
            // Taken after prepare, so only the run's own references must balance.
            ReferenceCheck references;
            hostsdk::ResetFaults();
            hostsdk::InjectFaultAtNthCall(n, mode);
            try {
                run();
            } catch (const HostException&) {
            } catch (const std::bad_alloc&) {
            }
            const long calls = hostsdk::HostCallCount();
            hostsdk::ResetFaults();
            EXPECT_REFERENCES_BALANCED(references);
            EXPECT_EQ(0, hostsdk::OpenCommandSequences());
            if (check) check(HostFault{mode, n});
            // A run that made fewer than n calls never reached its fault: for a three-call run, n
            // = 4 is the last run, checked like the others.
            if (calls < n) break;
        }
    }
}

}  // namespace testing_support
