#pragma once
// The console report, plus the median of one counter over the repetitions of each benchmark, so
// a program can print ratios of figures taken in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a report kept in a file reads plainly.
    explicit MedianReporter(std::string counter)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
          counter_(std::move(counter)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            for (const auto& [counter, value] : run.counters) {
                // With only aggregates reported, the library's median stands for the
                // repetitions.
                (median ? medians_ : values_)[name + " " + counter].push_back(value.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the counter (the reporter's own, unless named) over the repetitions of the
    // benchmark named so (function name and arguments, e.g. "EscapeText/1024"); 0 when it did
    // not run.
    double Median(const std::string& benchmark, const std::string& counter = "") const {
        const std::string key = benchmark + " " + (counter.empty() ? counter_ : counter);
        const auto repetitions = values_.find(key);
        const auto median = medians_.find(key);
        std::vector<double> values;
        if (repetitions != values_.end()) values = repetitions->second;
        if (values.empty() && median != medians_.end()) values = median->second;
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

private:
    std::string counter_;
    std::map<std::string, std::vector<double>> values_;
    std::map<std::string, std::vector<double>> medians_;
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
