#pragma once
// The console report, plus the median of one counter over the repetitions of each benchmark, so
// a program can print ratios of figures taken in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(std::string counter) : counter_(std::move(counter)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto counter = run.counters.find(counter_);
            if (counter == run.counters.end()) continue;
            values_[run.run_name.function_name + run.run_name.args].push_back(
                counter->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the counter over the repetitions of the benchmark named so (function name
    // and arguments, e.g. "EscapeText/plain"); 0 when it did not run.
    double Median(const std::string& benchmark) const {
        const auto found = values_.find(benchmark);
        if (found == values_.end() || found->second.empty()) return 0;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    std::string counter_;
    std::map<std::string, std::vector<double>> values_;
};

// Runs the registered benchmarks with the reporter; false for unknown arguments.
inline bool RunBenchmarks(int argc, char** argv, MedianReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace bench_support
