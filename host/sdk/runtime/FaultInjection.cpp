#include "FaultInjection.h"

#include <mutex>

#include "HostException.h"

namespace hostsdk {
namespace {
struct Faults {
    std::mutex mutex;
    std::map<std::string, long> counts;
    long total = 0;
    std::string operation;
    long callNumber = 0;
    long nthCall = 0;
    FaultMode mode = FaultMode::kFail;
    std::function<void(const char*)> observer;
};

Faults& State() {
    static Faults faults;
    return faults;
}
}  // namespace

void InjectFaultAt(const std::string& operation, long callNumber, FaultMode mode) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.operation = operation;
    f.callNumber = callNumber;
    f.nthCall = 0;
    f.mode = mode;
}

void InjectFaultAtNthCall(long n, FaultMode mode) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.operation.clear();
    f.callNumber = 0;
    f.nthCall = n;
    f.mode = mode;
}

void ResetFaults() {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.counts.clear();
    f.total = 0;
    f.operation.clear();
    f.callNumber = 0;
    f.nthCall = 0;
    f.observer = nullptr;
}

long HostCallCount() {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    return f.total;
}

std::map<std::string, long> HostCallCounts() {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    return f.counts;
}

void SetHostCallObserver(std::function<void(const char*)> observer) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.observer = std::move(observer);
}

bool HostCallFails(const char* operation) {
    Faults& f = State();
    std::function<void(const char*)> observer;
    {
        std::lock_guard lock(f.mutex);
        observer = f.observer;
    }
    if (observer) observer(operation);
    bool hit;
    FaultMode mode;
    {
        std::lock_guard lock(f.mutex);
        long n = ++f.counts[operation];
        ++f.total;
        hit = (f.nthCall != 0 && f.total == f.nthCall) ||
              (f.callNumber != 0 && n == f.callNumber && f.operation == operation);
        mode = f.mode;
    }
    if (hit && mode == FaultMode::kThrow) {
        throw HostException(std::string("injected fault in ") + operation);
    }
    return hit;
}

}  // namespace hostsdk
