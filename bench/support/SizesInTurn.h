#pragma once
// Work timed on a small and a large size in turn within each iteration, so that the machine's load
// weighs on both alike: the time per unit at each size, and how it grows from one to the other.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench_support {

using Seconds = std::chrono::duration<double>;

// Work(size) does the work on that size and gives the time it took, so that it can leave out what
// is not to be timed. The counters are per_UNIT_us_SIZE for each size and "growth", the time per
// unit at the large size over the time per unit at the small one.
template <class Work>
void TimeSizesInTurn(benchmark::State& state, size_t small, size_t large, const std::string& unit,
                     Work work) {
    Seconds smallTaken{}, largeTaken{};
    for (auto _ : state) {
        smallTaken += work(small);
        largeTaken += work(large);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double smallPerUnit = smallTaken.count() / (iterations * static_cast<double>(small));
    const double largePerUnit = largeTaken.count() / (iterations * static_cast<double>(large));
    state.counters["per_" + unit + "_us_" + std::to_string(small)] = smallPerUnit * 1e6;
    state.counters["per_" + unit + "_us_" + std::to_string(large)] = largePerUnit * 1e6;
    state.counters["growth"] = largePerUnit / smallPerUnit;
}

// The time the work takes.
template <class Work>
Seconds Timed(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

}  // namespace bench_support
