// The escaper runs on every story and metadata value; its cost must grow linearly with the text,
// also when every character becomes an entity.
#include <benchmark/benchmark.h>

#include "preview/XMLEscaping.h"

namespace {
void Escape(benchmark::State& state, char filler) {
    const std::string content(static_cast<size_t>(state.range(0)), filler);
    const PMString text(content.c_str());
    PMString output;
    for (auto _ : state) {
        EscapeXMLText(text, output);
        benchmark::DoNotOptimize(output);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EscapeAmpersands(benchmark::State& state) { Escape(state, '&'); }
void EscapeLetters(benchmark::State& state) { Escape(state, 'a'); }
}  // namespace

BENCHMARK(EscapeAmpersands)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);
BENCHMARK(EscapeLetters)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
