// The host's own count of its calls, by which faults are armed: exact by name, from any thread.
#include "FaultInjection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "HostException.h"

namespace {

// One name written in two places: two addresses, one counter.
constexpr char kSameHere[] = "FaultInjectionTest::Same";
// Both arrays hold the same text, and the counter must treat them as one name: after calls through
// kSameHere, kSameThere and kSameHere again, counts.at(kSameHere) is 3.
constexpr char kSameThere[] = "FaultInjectionTest::Same";
constexpr char kOther[] = "FaultInjectionTest::Other";

TEST(FaultInjection, CountsByNameWhereverTheNameIsWritten) {
    hostsdk::ResetFaults();
    EXPECT_FALSE(hostsdk::HostCallFails(kSameHere));
    EXPECT_FALSE(hostsdk::HostCallFails(kSameThere));
    EXPECT_FALSE(hostsdk::HostCallFails(kOther));
    EXPECT_FALSE(hostsdk::HostCallFails(kSameHere));
    // The total counts every call, 4 here, whatever the names, while HostCallCounts splits them by
    // name.
    EXPECT_EQ(4, hostsdk::HostCallCount());
    const auto counts = hostsdk::HostCallCounts();
    EXPECT_EQ(3, counts.at(kSameHere));
    EXPECT_EQ(1, counts.at(kOther));

    hostsdk::ResetFaults();
    EXPECT_EQ(0, hostsdk::HostCallCount());
    EXPECT_TRUE(hostsdk::HostCallCounts().empty());
}

// A name built at run time may stand where another stood before: it counts as what it says.
TEST(FaultInjection, ANameBuiltAtRunTimeCountsAsWhatItSays) {
    hostsdk::ResetFaults();
    // The one buffer holds "First" and then "Second" in turn, so a count kept by the buffer's
    // address would merge them; the expected 2 and 1 require a count by the text.
    char name[64];
    for (const char* text :
         {"FaultInjectionTest::First", "FaultInjectionTest::Second", "FaultInjectionTest::First"}) {
        std::strcpy(name, text);
        EXPECT_FALSE(hostsdk::HostCallFails(name));
    }
    const auto counts = hostsdk::HostCallCounts();
    EXPECT_EQ(2, counts.at("FaultInjectionTest::First"));
    EXPECT_EQ(1, counts.at("FaultInjectionTest::Second"));
}

// A fault armed by name counts only calls of that name: kOther is skipped, kSameThere is the first
// call of the name and kSameHere the second, so only that call fails and the next succeeds again.
TEST(FaultInjection, HitsTheArmedCallAndNoOther) {
    hostsdk::ResetFaults();
    hostsdk::InjectFaultAt(kSameHere, 2, hostsdk::FaultMode::kFail);
    EXPECT_FALSE(hostsdk::HostCallFails(kOther));
    EXPECT_FALSE(hostsdk::HostCallFails(kSameThere));
    EXPECT_TRUE(hostsdk::HostCallFails(kSameHere));
    EXPECT_FALSE(hostsdk::HostCallFails(kSameHere));

    hostsdk::ResetFaults();
    // Armed by number, the fault counts calls of any name, so the second call throws whichever
    // name it carries.
    hostsdk::InjectFaultAtNthCall(2, hostsdk::FaultMode::kThrow);
    EXPECT_FALSE(hostsdk::HostCallFails(kOther));
    EXPECT_THROW(hostsdk::HostCallFails(kSameHere), HostException);
    EXPECT_FALSE(hostsdk::HostCallFails(kOther));
    // Resetting at the end keeps an armed fault from carrying over into a later test.
    hostsdk::ResetFaults();
}

// Two of the three threads share a name, so that name must reach 2 * kCalls; any increment lost to
// a race would leave it short.
TEST(FaultInjection, CountsEveryCallOfConcurrentThreads) {
    hostsdk::ResetFaults();
    constexpr int kCalls = 20000;
    std::vector<std::thread> threads;
    for (const char* name : {kSameHere, kSameThere, kOther}) {
        threads.emplace_back([name] {
            for (int i = 0; i < kCalls; ++i) hostsdk::HostCallFails(name);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(3 * kCalls, hostsdk::HostCallCount());
    EXPECT_EQ(2 * kCalls, hostsdk::HostCallCounts().at(kSameHere));
    hostsdk::ResetFaults();
}

}  // namespace
