#include "FaultInjection.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "HostException.h"

namespace hostsdk {
namespace {

// Every host call counts itself, so the count of a call that passes without a fault armed must
// cost next to nothing: no lock and no map. Operation names are mostly literals, so each call
// site finds its counter by the name's address, confirmed by the name itself (a name built at
// run time may reuse the address of another); one name written in two places shares one counter.
constexpr size_t kCallSites = 4096;

struct CallSite {
    std::atomic<const char*> address{nullptr};
    std::atomic<std::atomic<long>*> counter{nullptr};
    const char* name = nullptr;  // the counter's own copy, written before the address
};

struct Faults {
    std::mutex mutex;
    // Per name; a node never moves or goes, so call sites may keep pointers to its counter.
    std::map<std::string, std::atomic<long>> counts;
    std::array<CallSite, kCallSites> sites;
    std::atomic<long> total{0};
    // A fault armed or an observer set: the calls take the careful road.
    std::atomic<bool> watched{false};
    std::string operation;
    long callNumber = 0;
    long nthCall = 0;
    FaultMode mode = FaultMode::kFail;
    std::function<void(const char*)> observer;

    void UpdateWatched() { watched.store(callNumber != 0 || nthCall != 0 || observer != nullptr); }
};

Faults& State() {
    static Faults faults;
    return faults;
}

std::atomic<long>& CounterByName(Faults& f, const char* operation, const char** name) {
    std::lock_guard lock(f.mutex);
    auto site = f.counts.try_emplace(operation).first;
    if (name) *name = site->first.c_str();
    return site->second;
}

std::atomic<long>& CounterOf(Faults& f, const char* operation) {
    const size_t start = (reinterpret_cast<std::uintptr_t>(operation) >> 3) % kCallSites;
    for (size_t probe = 0; probe < kCallSites; ++probe) {
        CallSite& site = f.sites[(start + probe) % kCallSites];
        const char* address = site.address.load(std::memory_order_acquire);
        if (address == nullptr) {
            const char* name = nullptr;
            std::atomic<long>& counter = CounterByName(f, operation, &name);
            std::atomic<long>* expected = nullptr;
            // The counter and the name are published before the address, so a site whose
            // address is seen has both.
            if (site.counter.compare_exchange_strong(expected, &counter)) {
                site.name = name;
                site.address.store(operation, std::memory_order_release);
                return counter;
            }
            // Another call is claiming this site: wait for its address.
            while ((address = site.address.load(std::memory_order_acquire)) == nullptr) {
            }
        }
        if (address == operation && std::strcmp(site.name, operation) == 0) {
            return *site.counter.load(std::memory_order_acquire);
        }
    }
    return CounterByName(f, operation, nullptr);
}

}  // namespace

void InjectFaultAt(const std::string& operation, long callNumber, FaultMode mode) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.operation = operation;
    f.callNumber = callNumber;
    f.nthCall = 0;
    f.mode = mode;
    f.UpdateWatched();
}

void InjectFaultAtNthCall(long n, FaultMode mode) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.operation.clear();
    f.callNumber = 0;
    f.nthCall = n;
    f.mode = mode;
    f.UpdateWatched();
}

void ResetFaults() {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    for (auto& [name, count] : f.counts) count.store(0);
    f.total.store(0);
    f.operation.clear();
    f.callNumber = 0;
    f.nthCall = 0;
    f.observer = nullptr;
    f.UpdateWatched();
}

long HostCallCount() { return State().total.load(); }

std::map<std::string, long> HostCallCounts() {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    std::map<std::string, long> counts;
    for (const auto& [name, count] : f.counts) {
        if (const long n = count.load()) counts.emplace(name, n);
    }
    return counts;
}

void SetHostCallObserver(std::function<void(const char*)> observer) {
    Faults& f = State();
    std::lock_guard lock(f.mutex);
    f.observer = std::move(observer);
    f.UpdateWatched();
}

bool HostCallFails(const char* operation) {
    Faults& f = State();
    std::atomic<long>& counter = CounterOf(f, operation);
    if (!f.watched.load(std::memory_order_acquire)) {
        counter.fetch_add(1, std::memory_order_relaxed);
        f.total.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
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
        const long n = counter.fetch_add(1) + 1;
        const long total = f.total.fetch_add(1) + 1;
        hit = (f.nthCall != 0 && total == f.nthCall) ||
              (f.callNumber != 0 && n == f.callNumber && f.operation == operation);
        mode = f.mode;
    }
    if (hit && mode == FaultMode::kThrow) {
        throw HostException(std::string("injected fault in ") + operation);
    }
    return hit;
}

}  // namespace hostsdk
