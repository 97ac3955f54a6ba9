// Preview signals on documents of 10, 100 and 500 pages, each page with three placed images and
// a text frame of about 1,700 characters, at 72 and 36 dpi. The images of those documents link
// three files between them, so a build reads three GUIDs however many pages there are; a fourth
// document of 100 pages links a file of its own to every image. The plug-in's own time is the
// signal's time less the host's page drawing, which the host clocks itself; the summary gives it
// as a share of the drawing, how one signal's time grows from 100 to 500 pages, and the peak
// memory of one signal against the record it builds. Every figure is a ratio of times taken in
// the same run: each repetition signals the documents in turn, one after the other, again and
// again, so the machine's load, which drifts, weighs on all of them alike. The times are those
// of a host that has handled each document once already; the memory is that of the first signal.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host.h"
#include "common/Settings.h"
#include "document/StoredRecord.h"
#include "support/LinkedFileCopies.h"
#include "support/MedianReporter.h"
#include "support/PlugInHost.h"
#include "ui/DocumentOperation.h"

namespace {

constexpr double kA4Width = 595.2755905511812;
constexpr double kA4Height = 841.8897637795276;
constexpr int kRepetitions = 6;
constexpr int64_t kSignalsPerDocument = 5;
constexpr int64_t kResolutions[] = {72, 36};
// Small local files, two with layout GUIDs in their XMP: no volume path to map, so no process is
// started.
const std::vector<bench_support::PlacedFile> kLinkedFiles = {
    {SOURCE_DIR "/examples/links/logo.jpg", "d1f0c2a4-5b6e-4f70-8a91-b2c3d4e5f607"},
    {SOURCE_DIR "/examples/links/map.jpg", ""},
    {SOURCE_DIR "/examples/links/photo.tif", "7c1e9a30-22b4-4c8e-9f10-5d6e7f8a9b0c"}};
constexpr size_t kStoryUnits = 1700;

// The documents signalled in turn; the key names their counters.
struct DocumentCase {
    const char* key;
    int64_t pages;
    bool filePerImage;
};
constexpr DocumentCase kDocuments[] = {
    {"10", 10, false}, {"100", 100, false}, {"500", 500, false}, {"100_files", 100, true}};

// Lines of about sixty characters, with characters the record must escape.
std::u16string StoryText() {
    static const std::u16string line =
        u"Prices include \"delivery\" & setup; offers end <31 May>. \u00e9\u00e8\n";
    std::u16string text;
    while (text.size() < kStoryUnits) text += line;
    text.resize(kStoryUnits);
    return text;
}

// One A4 page per spread with its three images and a text frame showing its own story. The
// images link the shared files, or the copies of them for their page when there are copies.
sim::LayoutData Pages(int64_t pages, const bench_support::LinkedFileCopies* copies = nullptr) {
    sim::LayoutData layout;
    layout.name = "bench.ldoc";
    layout.folder = SOURCE_DIR "/examples";
    const std::u16string story = StoryText();
    for (int64_t index = 0; index < pages; ++index) {
        sim::SpreadData spread;
        spread.pages.push_back({kA4Width, kA4Height, {0, 0, kA4Width, kA4Height}});
        double top = 36;
        for (size_t file = 0; file < kLinkedFiles.size(); ++file) {
            sim::ItemData image;
            image.kind = sim::ItemData::Kind::kImage;
            image.bounds = {36, top, 280, top + 150};
            image.links.push_back({copies ? copies->Path(index, file) : kLinkedFiles[file].path,
                                   "placed & linked.jpg"});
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
        bench_support::StartWithPlugIn(host_);
        PreviewResolution = resolution;
        PDFResolution = resolution;
    }
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    sim::Host& operator*() { return host_; }
    sim::Host* operator->() { return &host_; }

private:
    sim::Host host_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One signal's times, in seconds.
struct SignalTimes {
    double plugin = 0;
    double rendering = 0;
};

SignalTimes TimedSignal(sim::Host& host, sim::Document& document) {
    using Seconds = std::chrono::duration<double>;
    const auto renderingBefore = host.Rendering().Total();
    const auto start = std::chrono::steady_clock::now();
    host.DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
    const Seconds signal = std::chrono::steady_clock::now() - start;
    const Seconds rendering = host.Rendering().Total() - renderingBefore;
    return {(signal - rendering).count(), rendering.count()};
}

// One document's signals of a repetition.
struct DocumentSignals {
    const DocumentCase* which;
    sim::Document* document;
    std::vector<double> pluginSeconds;
    std::vector<double> pluginPerRendering;
};

// A repetition: every document once to warm the host, then each document in turn, one signal
// at a time. Its counters are per-signal medians: the plug-in's time, its share of the drawing,
// and the growth of its time from 100 to 500 pages.
void PreviewSignals(benchmark::State& state, const bench_support::LinkedFileCopies& copies) {
    const int64_t resolution = state.range(0);
    PreviewHost host(static_cast<double>(resolution));
    std::vector<DocumentSignals> documents;
    for (const DocumentCase& which : kDocuments) {
        sim::Document& document = host->GetSession().OpenDocument(
            Pages(which.pages, which.filePerImage ? &copies : nullptr));
        // A host that has handled a signal before, as in a session where documents are saved
        // again and again: the first signal's one-time costs (the toolkits' start, the record's
        // buffer mapped afresh) are not what a signal costs.
        host->DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
        if (which.filePerImage &&
            sim::ReadStoredRecord(document.Metadata()).text.find(copies.GUID(which.pages - 1, 0)) ==
                std::string::npos) {
            state.SkipWithError("the record lacks the GUID of the last page's copy");
            return;
        }
        documents.push_back({&which, &document, {}, {}});
    }
    for (auto _ : state) {
        double iterationSeconds = 0;
        for (DocumentSignals& signals : documents) {
            const SignalTimes times = TimedSignal(*host, *signals.document);
            signals.pluginSeconds.push_back(times.plugin);
            signals.pluginPerRendering.push_back(times.plugin / times.rendering);
            iterationSeconds += times.plugin;
        }
        state.SetIterationTime(iterationSeconds);
    }
    if (!host->ShownAlerts().shown.empty()) state.SkipWithError("the plug-in showed an alert");
    std::map<std::string, double> medianSeconds;
    for (const DocumentSignals& signals : documents) {
        const std::string key = signals.which->key;
        medianSeconds[key] = Median(signals.pluginSeconds);
        state.counters["ms_" + key] = medianSeconds[key] * 1e3;
        state.counters["share_" + key] = Median(signals.pluginPerRendering);
    }
    state.counters["growth"] = medianSeconds["500"] / medianSeconds["100"];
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
    int64_t pagesWithFilePerImage = 0;
    for (const DocumentCase& which : kDocuments) {
        if (which.filePerImage)
            pagesWithFilePerImage = std::max(pagesWithFilePerImage, which.pages);
    }
    const bench_support::LinkedFileCopies copies(kLinkedFiles, pagesWithFilePerImage);
    for (int64_t resolution : kResolutions) {
        benchmark::RegisterBenchmark(
            "PreviewSignals", [&copies](benchmark::State& state) { PreviewSignals(state, copies); })
            ->Arg(resolution)
            ->ArgName("dpi")
            ->Iterations(kSignalsPerDocument)
            ->Repetitions(kRepetitions)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    bench_support::MedianReporter reporter("growth");
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;

    std::printf("\nmedians of %d repetitions, each a ratio of times taken in turn in this run\n",
                kRepetitions);
    for (int64_t resolution : kResolutions) {
        const std::string benchmark = "PreviewSignals/dpi:" + std::to_string(resolution);
        if (reporter.Median(benchmark) == 0) continue;
        for (const DocumentCase& which : kDocuments) {
            std::printf("plug-in's own time / host rendering, %3lld pages at %lld dpi%s: %.3f\n",
                        static_cast<long long>(which.pages), static_cast<long long>(resolution),
                        which.filePerImage ? ", one file per image" : "",
                        reporter.Median(benchmark, std::string("share_") + which.key));
        }
        std::printf("plug-in time per signal, 500 pages / 100 pages at %lld dpi: %.2fx\n",
                    static_cast<long long>(resolution), reporter.Median(benchmark));
    }
    std::printf("peak memory above the no-record baseline / record size, 500 pages: %.2fx\n",
                peakMemoryPerRecordByte);
    return 0;
}
