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
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(passed);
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
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(0, through);
    for (int released = 1; released <= 3; ++released) {
        gate_.Reopen();
        EXPECT_TRUE(Eventually([&] { return through == released; }));
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(released, through) << "one reopening released more than one waiter";
    }
    for (auto& t : waiters) t.join();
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
    std::this_thread::sleep_for(30ms);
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
    std::thread opener([&] {
        std::this_thread::sleep_for(20ms);
        gate_.Reopen();
    });
    EXPECT_TRUE(gate_.Wait(60000));
    opener.join();
    EXPECT_TRUE(gate_.Wait(KAV5TOVGate::kWaitForever));
}

}  // namespace
