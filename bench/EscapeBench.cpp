// The escaper runs on every story, metadata value, link name and path. Its throughput on plain
// text, and on text of nothing but '&' (each byte becomes five): as the record writer uses it,
// from a host string straight into the record's UTF-8, and as EscapeXMLText, host string to host
// string. Its cost must grow linearly with the text in both cases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "preview/XMLEscaping.h"
#include "support/MedianReporter.h"

namespace {

constexpr int kRepetitions = 6;
constexpr int64_t kUnits = 1 << 15;

PMString Text(int64_t units, char filler) {
    return PMString(std::string(static_cast<size_t>(units), filler).c_str());
}

void IntoRecord(benchmark::State& state, char filler) {
    const PMString text = Text(state.range(0), filler);
    std::string record;
    for (auto _ : state) {
        record.clear();
        AppendEscapedXMLText(text, record);
        benchmark::DoNotOptimize(record.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void HostStringToHostString(benchmark::State& state, char filler) {
    const PMString text = Text(state.range(0), filler);
    PMString output;
    for (auto _ : state) {
        EscapeXMLText(text, output);
        benchmark::DoNotOptimize(&output);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Plain text and text of all '&' in turn, each timed apart, so that the machine's load, which
// drifts between benchmarks, weighs on both alike; the counter is the throughput on '&' as a
// share of the throughput on plain text.
void EscapeIntoRecordAmpersandShare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const PMString letters = Text(state.range(0), 'a');
    const PMString ampersands = Text(state.range(0), '&');
    std::string record;
    Clock::duration lettersTime{}, ampersandsTime{};
    for (auto _ : state) {
        for (const auto& [text, time] :
             {std::pair{&letters, &lettersTime}, std::pair{&ampersands, &ampersandsTime}}) {
            const auto start = Clock::now();
            record.clear();
            AppendEscapedXMLText(*text, record);
            benchmark::DoNotOptimize(record.data());
            *time += Clock::now() - start;
        }
    }
    state.counters["ampersand_share"] =
        std::chrono::duration<double>(lettersTime) / std::chrono::duration<double>(ampersandsTime);
}

void EscapeIntoRecordLetters(benchmark::State& state) { IntoRecord(state, 'a'); }
void EscapeIntoRecordAmpersands(benchmark::State& state) { IntoRecord(state, '&'); }
void EscapeXMLTextLetters(benchmark::State& state) { HostStringToHostString(state, 'a'); }
void EscapeXMLTextAmpersands(benchmark::State& state) { HostStringToHostString(state, '&'); }

}  // namespace

BENCHMARK(EscapeIntoRecordAmpersandShare)->Arg(kUnits)->Repetitions(kRepetitions);
BENCHMARK(EscapeIntoRecordLetters)->Arg(kUnits)->Repetitions(kRepetitions);
BENCHMARK(EscapeIntoRecordAmpersands)->Arg(kUnits)->Repetitions(kRepetitions);
BENCHMARK(EscapeXMLTextLetters)->Arg(kUnits)->Repetitions(kRepetitions);
BENCHMARK(EscapeXMLTextAmpersands)->Arg(kUnits)->Repetitions(kRepetitions);
BENCHMARK(EscapeIntoRecordLetters)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 22)
    ->Complexity(benchmark::oN);
BENCHMARK(EscapeIntoRecordAmpersands)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 1 << 22)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    bench_support::MedianReporter reporter("bytes_per_second");
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;
    const double share = reporter.Median("EscapeIntoRecordAmpersandShare/" + std::to_string(kUnits),
                                         "ampersand_share");
    const std::string size = "/" + std::to_string(kUnits);
    const double intoLetters = reporter.Median("EscapeIntoRecordLetters" + size);
    const double intoAmpersands = reporter.Median("EscapeIntoRecordAmpersands" + size);
    const double hostLetters = reporter.Median("EscapeXMLTextLetters" + size);
    const double hostAmpersands = reporter.Median("EscapeXMLTextAmpersands" + size);
    std::printf("\nmedians of %d repetitions, %lld characters in\n", kRepetitions,
                static_cast<long long>(kUnits));
    std::printf("into the record: plain text %.2f GB/s, all '&' %.2f GB/s, ratio %.2f\n",
                intoLetters / 1e9, intoAmpersands / 1e9,
                intoLetters > 0 ? intoAmpersands / intoLetters : 0);
    std::printf("into the record, the two in turn: all '&' / plain text %.2f\n", share);
    std::printf("EscapeXMLText:   plain text %.2f GB/s, all '&' %.2f GB/s, ratio %.2f\n",
                hostLetters / 1e9, hostAmpersands / 1e9,
                hostLetters > 0 ? hostAmpersands / hostLetters : 0);
    return 0;
}
