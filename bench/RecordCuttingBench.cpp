// Cutting a record into its pieces: views into the record, no copy of it.
#include <benchmark/benchmark.h>

#include <string>

#include "preview/RecordEmbedding.h"

static void BM_CutRecordIntoPieces(benchmark::State& state) {
    std::string record(static_cast<size_t>(state.range(0)), 'A');
    // A multi-byte character across every cut, so each one backs off.
    for (size_t at = kRecordPieceBytes - 1; at + 1 < record.size(); at += kRecordPieceBytes) {
        record[at] = '\xC3';
        record[at + 1] = '\xA9';
    }
    for (auto _ : state) {
        size_t pieces = 0;
        CutRecordIntoPieces(record, [&](std::string_view piece) {
            benchmark::DoNotOptimize(piece.data());
            ++pieces;
        });
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CutRecordIntoPieces)->Arg(30001)->Arg(1 << 20)->Arg(64 << 20);

BENCHMARK_MAIN();
