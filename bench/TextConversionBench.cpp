// The conversions between the host's strings and UTF-8 on ASCII text, the record's own kind: the
// plug-in's in both directions, and the host's own that its metadata calls make.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "PMString.h"
#include "preview/TextConversion.h"
#include "support/MedianReporter.h"

namespace {

constexpr int kRepetitions = 6;
// The size of one stored piece of the record, and a large text.
constexpr int64_t kSizes[] = {30000, 8 << 20};

// Repeats an all-ASCII line until the text holds at least the requested bytes. Each character is
// then one UTF-8 byte and one UTF-16 unit.
std::string ASCIIText(int64_t bytes) {
    static const std::string line =
        "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSI=\n";
    std::string text;
    while (text.size() < static_cast<size_t>(bytes)) text += line;
    // Cuts the last partial line, so that, for example, 30000 gives exactly 30,000 bytes.
    text.resize(static_cast<size_t>(bytes));
    return text;
}

void PMStringToUTF8(benchmark::State& state) {
    PMString text;
    // The input is converted once, outside the timed loop, so only the UTF-16 to UTF-8 direction
    // is timed.
    ConvertUTF8ToPMString(ASCIIText(state.range(0)), text);
    std::string output;
    for (auto _ : state) {
        // The same output string is passed in on every iteration.
        ConvertPMStringToUTF8(text, output);
        benchmark::DoNotOptimize(output.data());
    }
    // range(0) is the UTF-8 byte count. For ASCII it equals the number of UTF-16 units, so the
    // rates of all three benchmarks are comparable.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void UTF8ToPMString(benchmark::State& state) {
    const std::string text = ASCIIText(state.range(0));
    PMString output;
    for (auto _ : state) {
        ConvertUTF8ToPMString(text, output);
        benchmark::DoNotOptimize(&output);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void HostGetUTF8String(benchmark::State& state) {
    PMString text;
    ConvertUTF8ToPMString(ASCIIText(state.range(0)), text);
    for (auto _ : state) {
        // The result is a new std::string made on each iteration, and that is part of the time.
        std::string output = text.GetUTF8String();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each argument gives a benchmark name such as "PMStringToUTF8/30000", which main rebuilds to look
// up its median.
BENCHMARK(PMStringToUTF8)->Arg(kSizes[0])->Arg(kSizes[1])->Repetitions(kRepetitions);
BENCHMARK(UTF8ToPMString)->Arg(kSizes[0])->Arg(kSizes[1])->Repetitions(kRepetitions);
BENCHMARK(HostGetUTF8String)->Arg(kSizes[0])->Arg(kSizes[1])->Repetitions(kRepetitions);

int main(int argc, char** argv) {
    bench_support::MedianReporter reporter("bytes_per_second");
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nmedians of %d repetitions, ASCII text\n", kRepetitions);
    for (const int64_t size : kSizes) {
        // The suffix must match the "/<arg>" that the library appends to each benchmark's name.
        const std::string arg = "/" + std::to_string(size);
        std::printf(
            "%8lld bytes: UTF-16 -> UTF-8 %.2f GB/s, UTF-8 -> UTF-16 %.2f GB/s, "
            "host's UTF-16 -> UTF-8 %.2f GB/s\n",
            static_cast<long long>(size), reporter.Median("PMStringToUTF8" + arg) / 1e9,
            reporter.Median("UTF8ToPMString" + arg) / 1e9,
            reporter.Median("HostGetUTF8String" + arg) / 1e9);
    }
    return 0;
}
