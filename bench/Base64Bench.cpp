// EncodeBase64 on 8 MiB, the size of the host's page buffer, against OpenSSL's EVP_EncodeBlock as
// the yardstick and a plain copy as the ceiling. The summary gives the ratios, taken in one run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "preview/Base64.h"
#include "support/MedianReporter.h"

namespace {

// 8 << 20 is 8,388,608 bytes. That is not a multiple of three (3 × 2,796,202 + 2), so every encode
// ends on a padded group.
constexpr size_t kBytes = 8 << 20;
constexpr int kRepetitions = 6;

const std::vector<uint8>& Input() {
    // Built once, on the first call, and then shared by every benchmark. The fixed seed gives the
    // same bytes on every run.
    static const std::vector<uint8> bytes = [] {
        std::vector<uint8> random(kBytes);
        std::mt19937 generator(12);
        // The generator yields 32-bit values, and the cast keeps only their low eight bits.
        for (uint8& byte : random) byte = static_cast<uint8>(generator());
        return random;
    }();
    return bytes;
}

void Record(benchmark::State& state) {
    // Gives the bytes_per_second counter that main's reporter takes medians of. It is the
    // iteration count times the 8 MiB of input.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

void EncodeBase64Ours(benchmark::State& state) {
    // Kept outside the loop, so each iteration writes into the same string.
    std::string output;
    for (auto _ : state) {
        EncodeBase64(Input().data(), Input().size(), output);
        benchmark::DoNotOptimize(output.data());
    }
    Record(state);
}

void EncodeBase64OpenSSL(benchmark::State& state) {
    // 4 × ((8,388,608 + 2) / 3) = 11,184,812 characters of Base64, plus one for the NUL that
    // EVP_EncodeBlock writes after them.
    std::string output(4 * ((kBytes + 2) / 3) + 1, '\0');
    for (auto _ : state) {
        // The int cast is within range because 8,388,608 fits easily.
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(output.data()), Input().data(),
                        static_cast<int>(Input().size()));
        benchmark::DoNotOptimize(output.data());
    }
    Record(state);
}

void CopyBytes(benchmark::State& state) {
    std::vector<uint8> output(kBytes);
    for (auto _ : state) {
        std::memcpy(output.data(), Input().data(), kBytes);
        benchmark::DoNotOptimize(output.data());
        // Makes the copy's writes count as observed, so memcpy is not dropped.
        benchmark::ClobberMemory();
    }
    Record(state);
}

}  // namespace

BENCHMARK(EncodeBase64Ours)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeBase64OpenSSL)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyBytes)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench_support::MedianReporter reporter("bytes_per_second");
    // Stops with status 1 when the run fails, before any median is read.
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;
    const double ours = reporter.Median("EncodeBase64Ours");
    const double openssl = reporter.Median("EncodeBase64OpenSSL");
    const double copy = reporter.Median("CopyBytes");
    std::printf("\nmedians of %d repetitions, 8 MiB\n", kRepetitions);
    std::printf("EncodeBase64: %.2f GB/s, EVP_EncodeBlock: %.2f GB/s, memcpy: %.2f GB/s\n",
                ours / 1e9, openssl / 1e9, copy / 1e9);
    // A zero median would divide by zero, so the ratio is printed as 0 instead.
    std::printf("EncodeBase64 / EVP_EncodeBlock: %.2fx\n", openssl > 0 ? ours / openssl : 0);
    std::printf("EncodeBase64 / memcpy: %.2fx\n", copy > 0 ? ours / copy : 0);
    return 0;
}
