// One preview signal on documents of 10, 100 and 500 pages, each page with three placed images
// and a text frame of about 1,700 characters, at 72 and 36 dpi. The plug-in's own time is the
// signal's time less the host's page drawing, which the host clocks itself; the summary gives
// it as a share of the drawing, how it grows from 100 to 500 pages, and the peak memory of one
// signal against the record it builds. Every figure is a ratio of times taken in the same run,
// so a busy machine moves both sides together. The times are those of a host that has handled
// the document once already; the memory is that of the first signal.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Host.h"
#include "common/Settings.h"
#include "document/StoredRecord.h"
#include "shell/PlugIn.h"
#include "ui/DocumentOperation.h"

namespace {

constexpr double kA4Width = 595.2755905511812;
constexpr double kA4Height = 841.8897637795276;
constexpr int kRepetitions = 6;
constexpr int64_t kPageCounts[] = {10, 100, 500};
constexpr int64_t kResolutions[] = {72, 36};
// Small local files with layout GUIDs in their XMP, shared by every page: no volume path to map,
// so no process is started.
const char* const kLinkedFiles[] = {SOURCE_DIR "/examples/links/logo.jpg",
                                    SOURCE_DIR "/examples/links/map.jpg",
                                    SOURCE_DIR "/examples/links/photo.tif"};
constexpr size_t kStoryUnits = 1700;

// Lines of about sixty characters, with characters the record must escape.
std::u16string StoryText() {
    static const std::u16string line =
        u"Prices include \"delivery\" & setup; offers end <31 May>. \u00e9\u00e8\n";
    std::u16string text;
    while (text.size() < kStoryUnits) text += line;
    text.resize(kStoryUnits);
    return text;
}

// One A4 page per spread with its three images and a text frame showing its own story.
sim::LayoutData Pages(int64_t pages) {
    sim::LayoutData layout;
    layout.name = "bench.ldoc";
    layout.folder = SOURCE_DIR "/examples";
    const std::u16string story = StoryText();
    for (int64_t index = 0; index < pages; ++index) {
        sim::SpreadData spread;
        spread.pages.push_back({kA4Width, kA4Height, {0, 0, kA4Width, kA4Height}});
        double top = 36;
        for (const char* file : kLinkedFiles) {
            sim::ItemData image;
            image.kind = sim::ItemData::Kind::kImage;
            image.bounds = {36, top, 280, top + 150};
            image.links.push_back({file, "placed & linked.jpg"});
            spread.items.push_back(image);
            top += 170;
        }
        sim::ItemData text;
        text.kind = sim::ItemData::Kind::kText;
        text.bounds = {300, 36, 560, 800};
        text.story = static_cast<int>(index);
        spread.items.push_back(text);
        layout.spreads.push_back(std::move(spread));
        layout.stories.push_back({story, {}, {}, false});
    }
    return layout;
}

class PreviewHost {
public:
    explicit PreviewHost(double resolution) : host_(sim::HostOptions{}) {
        std::string error;
        if (!host_.InstallPlugIn(&ThePlugIn(), SOURCE_DIR "/resources", error))
            throw std::runtime_error(error);
        host_.Start();
        PreviewResolution = resolution;
        PDFResolution = resolution;
        EmbedPreviewFlag = 1;
        IncludeTextFlag = 1;
        IncludePDFFlag = 0;
    }
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    sim::Host& operator*() { return host_; }
    sim::Host* operator->() { return &host_; }

private:
    sim::Host host_;
};

struct Repetition {
    double pluginSeconds = 0;
    double renderingSeconds = 0;
};
// Per page count and resolution, one entry per repetition.
std::map<std::pair<int64_t, int64_t>, std::vector<Repetition>> gRepetitions;

void PreviewSignal(benchmark::State& state) {
    using Seconds = std::chrono::duration<double>;
    const int64_t pages = state.range(0);
    const int64_t resolution = state.range(1);
    PreviewHost host(static_cast<double>(resolution));
    sim::Document& document = host->GetSession().OpenDocument(Pages(pages));
    // A host that has handled a signal before, as in a session where documents are saved again
    // and again: the first signal's one-time costs (the toolkits' start, the record's buffer
    // mapped afresh) are not what a signal costs.
    host->DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
    Repetition repetition;
    for (auto _ : state) {
        const auto renderingBefore = host->Rendering().Total();
        const auto start = std::chrono::steady_clock::now();
        host->DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
        const Seconds signal = std::chrono::steady_clock::now() - start;
        const Seconds rendering = host->Rendering().Total() - renderingBefore;
        state.SetIterationTime((signal - rendering).count());
        repetition.pluginSeconds += (signal - rendering).count();
        repetition.renderingSeconds += rendering.count();
    }
    if (!host->ShownAlerts().shown.empty()) state.SkipWithError("the plug-in showed an alert");
    state.counters["plugin_ms"] =
        benchmark::Counter(repetition.pluginSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["host_rendering_ms"] =
        benchmark::Counter(repetition.renderingSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["plugin_per_rendering"] = repetition.pluginSeconds / repetition.renderingSeconds;
    gRepetitions[{pages, resolution}].push_back(repetition);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double MedianShare(int64_t pages, int64_t resolution) {
    std::vector<double> shares;
    for (const Repetition& r : gRepetitions[{pages, resolution}])
        shares.push_back(r.pluginSeconds / r.renderingSeconds);
    return Median(shares);
}

double MedianPluginSeconds(int64_t pages, int64_t resolution) {
    std::vector<double> seconds;
    for (const Repetition& r : gRepetitions[{pages, resolution}])
        seconds.push_back(r.pluginSeconds);
    return Median(seconds);
}

// Kibibytes of a line such as "VmHWM:  123456 kB" of the process's status.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// Resets the peak resident size the kernel keeps for the process to the present size.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The peak resident memory one signal adds above the process with the document open and no
// record built yet, as a multiple of the record's size.
double PeakMemoryPerRecordByte(int64_t pages) {
    PreviewHost host(72);
    // The toolkits' and the drawing's own first-use state is not the record's.
    sim::Document& warmUp = host->GetSession().OpenDocument(Pages(2));
    host->DeliverSignal(sim::kBeforeSaveSignal, warmUp.Ref());
    host->GetSession().CloseDocument(warmUp);
    sim::Document& document = host->GetSession().OpenDocument(Pages(pages));
    // Memory the allocator holds but nothing uses does not count as the baseline's.
    malloc_trim(0);
    if (!ResetPeakMemory()) return -1;
    const long baseline = StatusKiB("VmRSS:");
    host->DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
    const long peak = StatusKiB("VmHWM:");
    const size_t recordBytes = sim::ReadStoredRecord(document.Metadata()).text.size();
    std::printf(
        "peak memory of one signal on %lld pages: %.1f MiB above %.1f MiB, record %.1f MiB\n",
        static_cast<long long>(pages), (peak - baseline) / 1024.0, baseline / 1024.0,
        recordBytes / 1048576.0);
    return (peak - baseline) * 1024.0 / static_cast<double>(recordBytes);
}

}  // namespace

int main(int argc, char** argv) {
    // First, while the process has not yet held anything larger.
    const double peakMemoryPerRecordByte = PeakMemoryPerRecordByte(500);
    for (int64_t resolution : kResolutions) {
        for (int64_t pages : kPageCounts) {
            benchmark::RegisterBenchmark("PreviewSignal", PreviewSignal)
                ->Args({pages, resolution})
                ->ArgNames({"pages", "dpi"})
                ->Iterations(std::max<int64_t>(2, 300 / pages))
                ->Repetitions(kRepetitions)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nmedians of %d repetitions, each a ratio of times taken in this run\n",
                kRepetitions);
    for (int64_t resolution : kResolutions) {
        for (int64_t pages : kPageCounts) {
            if (gRepetitions[{pages, resolution}].empty()) continue;
            std::printf("plug-in's own time / host rendering, %3lld pages at %lld dpi: %.3f\n",
                        static_cast<long long>(pages), static_cast<long long>(resolution),
                        MedianShare(pages, resolution));
        }
    }
    for (int64_t resolution : kResolutions) {
        const double hundred = MedianPluginSeconds(100, resolution);
        const double fiveHundred = MedianPluginSeconds(500, resolution);
        if (hundred > 0 && fiveHundred > 0) {
            std::printf("plug-in time, 500 pages / 100 pages at %lld dpi: %.2fx\n",
                        static_cast<long long>(resolution), fiveHundred / hundred);
        }
    }
    std::printf("peak memory above the no-record baseline / record size, 500 pages: %.2fx\n",
                peakMemoryPerRecordByte);
    return 0;
}
