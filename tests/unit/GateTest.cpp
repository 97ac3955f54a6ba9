// The responder's gate: one call at a time, one waiter released per reopening, no wait for ever.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "preview/Gate.h"

using namespace std::chrono_literals;

namespace {

// Polls until the condition holds or a generous limit passes; a guard against hanging, not a
// measure of speed.
template <class Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

class GateThreads : public ::testing::Test {
protected:
    GateThreads() { gate_.Init(false, true); }
    ~GateThreads() override { gate_.Destroy(); }
    KAV5TOVGate gate_;
};

TEST_F(GateThreads, ASecondCallerWaitsUntilTheFirstReopens) {
    ASSERT_EQ(KAV5TOVGate::PassResult::kPassed, gate_.Pass());
    std::atomic<bool> passed{false};
    std::thread second([&] {
        EXPECT_EQ(KAV5TOVGate::PassResult::kPassed, gate_.Pass());
        passed = true;
        gate_.Reopen();
    });
    ASSERT_TRUE(Eventually([&] { return gate_.WaitingCalls() == 1; }));
    EXPECT_FALSE(passed) << "passed a closed gate";
    gate_.Reopen();
    EXPECT_TRUE(Eventually([&] { return passed.load(); }));
    second.join();
}

TEST_F(GateThreads, EachReopeningLetsExactlyOneWaiterThrough) {
    ASSERT_EQ(KAV5TOVGate::PassResult::kPassed, gate_.Pass());
    std::atomic<int> through{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            gate_.Pass();
            ++through;  // holds the gate until the main thread reopens it
        });
    }
    ASSERT_TRUE(Eventually([&] { return gate_.WaitingCalls() == 3; }));
    EXPECT_EQ(0, through);
    for (int released = 1; released <= 3; ++released) {
        gate_.Reopen();
        // Once one waiter is through and the rest still wait, the gate is closed again: no
        // further waiter can pass until the next reopening.
        EXPECT_TRUE(Eventually(
            [&] { return through == released && gate_.WaitingCalls() == 3 - released; }));
        EXPECT_FALSE(gate_.Wait(0)) << "one reopening released more than one waiter";
    }
    for (auto& t : waiters) t.join();
    EXPECT_EQ(3, through);
    gate_.Reopen();
}

TEST_F(GateThreads, ACallNestedOnTheHoldingThreadDoesNotWait) {
    ASSERT_EQ(KAV5TOVGate::PassResult::kPassed, gate_.Pass());
    EXPECT_EQ(KAV5TOVGate::PassResult::kNested, gate_.Pass());
    std::atomic<bool> passed{false};
    std::thread other([&] {
        gate_.Pass();
        passed = true;
        gate_.Reopen();
    });
    ASSERT_TRUE(Eventually([&] { return gate_.WaitingCalls() == 1; }));
    EXPECT_FALSE(passed) << "another thread still waits its turn";
    gate_.Reopen();
    other.join();
    EXPECT_TRUE(passed);
}

TEST_F(GateThreads, WaitWithALimit) {
    EXPECT_TRUE(gate_.Wait(0)) << "open: no waiting";
    ASSERT_EQ(KAV5TOVGate::PassResult::kPassed, gate_.Pass());
    EXPECT_FALSE(gate_.Wait(0));
    EXPECT_FALSE(gate_.Wait(20));
    EXPECT_EQ(0, gate_.WaitingCalls()) << "a wait that timed out waits no more";
    std::thread opener([&] {
        if (Eventually([&] { return gate_.WaitingCalls() == 1; })) gate_.Reopen();
    });
    EXPECT_TRUE(gate_.Wait(60000));
    opener.join();
    EXPECT_TRUE(gate_.Wait(KAV5TOVGate::kWaitForever));
}

}  // namespace
