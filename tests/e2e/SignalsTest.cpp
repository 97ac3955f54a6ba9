// Every signal of the thirteen services through the loaded module: the wait cursor, the gate and
// the references, also when a host call inside Respond fails or throws.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"
#include "ui/Shortcuts.h"

using testing_support::PlugInSource;
using testing_support::ReferenceCheck;
using testing_support::TestHost;

namespace {

// The service IDs in the order the provider must list them. The first, 3599, is the one the tests
// below expect to skip the wait cursor and the gate.
const ServiceID kEverySignal[] = {3599, 3600, 3604, 3602, 3601,  3603, 3606,
                                  3609, 3610, 9475, 9476, 90885, 90886};

// The gate is open when a pass-through signal from another thread gets through.
bool GateIsOpen(sim::Host& host) {
    // If another call holds the gate, this delivery blocks and `wait_for` times out after 20
    // seconds, giving false. The future from `std::async` still waits for the call in its
    // destructor.
    auto call = std::async(std::launch::async, [&] { host.DeliverSignal(3601); });
    return call.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

TEST(Signals, TheProviderNamesThirteenServicesInItsOrder) {
    TestHost host(PlugInSource::kModule);
    ASSERT_EQ(1u, host->ServiceProviders().size());
    const auto& provider = host->ServiceProviders().front();
    EXPECT_EQ("DudUzade Responder Service", provider.name.GetUTF8String());
    EXPECT_EQ(std::vector<ServiceID>(std::begin(kEverySignal), std::end(kEverySignal)),
              provider.services);
}

// For each signal: the cursor is shown exactly once except for 3599, no holder is left, references
// balance and the gate reopens.
TEST(Signals, EverySignalButTheFirstPassesTheGateUnderTheWaitCursor) {
    TestHost host(PlugInSource::kModule);
    for (ServiceID service : kEverySignal) {
        SCOPED_TRACE(service);
        ReferenceCheck check;
        const long shown = host->Cursor().timesShown;
        host->DeliverSignal(service);
        EXPECT_EQ(service == 3599 ? 0 : 1, host->Cursor().timesShown - shown);
        EXPECT_EQ(0, host->Cursor().holders);
        EXPECT_REFERENCES_BALANCED(check);
        EXPECT_TRUE(GateIsOpen(*host));
    }
}

TEST(Signals, AFailingOrThrowingHostCallLeavesEverythingAsItWas) {
    TestHost host(PlugInSource::kModule);
    for (ServiceID service : kEverySignal) {
        // A clean delivery first, so that `HostCallCount` gives the number of host calls one
        // delivery of this signal makes.
        hostsdk::ResetFaults();
        host->DeliverSignal(service);
        const long calls = hostsdk::HostCallCount();
        for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
            // Faults each host call in turn, from the first to the last that delivery made, in
            // both fail and throw modes.
            for (long n = 1; n <= calls; ++n) {
                SCOPED_TRACE(testing::Message()
                             << "signal " << service << ", host call " << n
                             << (mode == hostsdk::FaultMode::kThrow ? " throws" : " fails"));
                ReferenceCheck check;
                hostsdk::ResetFaults();
                hostsdk::InjectFaultAtNthCall(n, mode);
                try {
                    host->DeliverSignal(service);
                } catch (const HostException&) {
                    EXPECT_EQ(hostsdk::FaultMode::kThrow, mode);
                } catch (const std::bad_alloc&) {
                    // a failing allocation reports by throwing in either mode
                }
                // Reset before checking, so the deliveries made by `GateIsOpen` run without
                // injected faults.
                hostsdk::ResetFaults();
                EXPECT_EQ(0, host->Cursor().holders);
                EXPECT_REFERENCES_BALANCED(check);
                EXPECT_TRUE(GateIsOpen(*host));
            }
        }
    }
}

// Holds a set-aside signal inside the gate (paused in its first host call after passing it) while
// the test acts; the pause ends when the returned promise is kept.
class HeldSignal {
public:
    // The observer ignores the main thread, any operation other than `GetExecutionContextSession`
    // and every call after the first hold. It pauses the first such call from the delivering
    // thread. The constructor returns only once that pause has begun, so signal 9475 is then
    // inside the gate.
    explicit HeldSignal(sim::Host& host) {
        const std::thread::id main = std::this_thread::get_id();
        hostsdk::SetHostCallObserver([this, main](const char* operation) {
            if (std::this_thread::get_id() == main || held_ ||
                std::string(operation) != "GetExecutionContextSession") {
                return;
            }
            held_ = true;
            inside_.set_value();
            release_.get_future().wait();
        });
        call_ = std::async(std::launch::async, [&host] { host.DeliverSignal(9475); });
        inside_.get_future().wait();
    }
    // Releasing first lets the paused call finish. The observer, which captures `this`, is removed
    // only after that call has returned.
    ~HeldSignal() {
        release_.set_value();
        call_.wait();
        hostsdk::SetHostCallObserver(nullptr);
    }

private:
    // Atomic because the observer reads and sets it on the delivering thread.
    std::atomic<bool> held_{false};
    std::promise<void> inside_;
    std::promise<void> release_;
    std::future<void> call_;
};

TEST(Signals, TheShortcutSignalPassesWhileAnotherCallHoldsTheGate) {
    TestHost host(PlugInSource::kModule);
    // Declared outside the block, so its blocking destructor does not run before `held` releases
    // the gate. Inside the block it would be destroyed first and wait for ever.
    std::future<void> waiting;
    {
        HeldSignal held(*host);
        auto shortcut = std::async(std::launch::async, [&] { host->DeliverSignal(3599); });
        EXPECT_EQ(std::future_status::ready, shortcut.wait_for(std::chrono::seconds(20)));
        waiting = std::async(std::launch::async, [&] { host->DeliverSignal(3601); });
        EXPECT_EQ(std::future_status::timeout, waiting.wait_for(std::chrono::milliseconds(100)))
            << "another signal waits its turn";
    }
    EXPECT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::seconds(20)));
}

// The shortcut signal takes no gate, so many may meet in the host's shortcuts at once.
TEST(Signals, ShortcutSignalsOnManyThreadsAtOnceLeaveWholeShortcuts) {
    TestHost host(PlugInSource::kModule);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // The sixteen threads spin on `go` so that their deliveries start as close together as
    // possible.
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            host->DeliverSignal(3599);
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    // Every recorded shortcut must be whole, with the same action and the same description; none
    // may be a mix from two threads.
    const std::vector<sim::Shortcut> shortcuts = host->UI().Shortcuts().Shortcuts();
    ASSERT_FALSE(shortcuts.empty());
    for (const sim::Shortcut& shortcut : shortcuts) {
        EXPECT_EQ(0x193005u, shortcut.action);
        EXPECT_EQ("Cmd+Shift+7", sim::DescribeShortcut(shortcut));
    }
}

TEST(Signals, ASignalNestedInsideAnotherOnItsThreadDoesNotWaitForEver) {
    TestHost host(PlugInSource::kModule);
    std::atomic<bool> nested{false};
    // `exchange` lets only the first matching call deliver 3600 nested on the same thread. The
    // nested delivery's own calls then return at once instead of recursing.
    hostsdk::SetHostCallObserver([&](const char* operation) {
        if (std::string(operation) != "GetExecutionContextSession" || nested.exchange(true)) {
            return;
        }
        host->DeliverSignal(3600);
    });
    auto outer = std::async(std::launch::async, [&] { host->DeliverSignal(9475); });
    EXPECT_EQ(std::future_status::ready, outer.wait_for(std::chrono::seconds(20)));
    hostsdk::SetHostCallObserver(nullptr);
    EXPECT_TRUE(nested);
    // The gate reopens after the nested and outer signals both finish.
    EXPECT_TRUE(GateIsOpen(*host));
}

}  // namespace
