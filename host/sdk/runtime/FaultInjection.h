#pragma once
// Test facility: makes a chosen host call fail or throw, by operation name and call number or
// as the n-th host call of the run. Every host operation the plug-in can call asks it first.
#include <functional>
#include <map>
#include <string>

#include "HostTypes.h"

namespace hostsdk {

enum class FaultMode { kFail, kThrow };

HOSTSDK_API void InjectFaultAt(const std::string& operation, long callNumber, FaultMode mode);
HOSTSDK_API void InjectFaultAtNthCall(long n, FaultMode mode);
// Forgets the faults and starts counting afresh.
HOSTSDK_API void ResetFaults();
HOSTSDK_API long HostCallCount();
HOSTSDK_API std::map<std::string, long> HostCallCounts();

// Called with the operation's name on every host call, before any fault (tests use it to pause a
// call or to act in the middle of one); empty to stop.
HOSTSDK_API void SetHostCallObserver(std::function<void(const char* operation)> observer);

// Called at the start of each host operation: true when this call must fail; throws
// HostException when it must throw. A literal name is counted fastest: its counter is found by
// the name's address.
HOSTSDK_API bool HostCallFails(const char* operation);

}  // namespace hostsdk
