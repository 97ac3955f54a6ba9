// One preview signal on documents that grow in pages and in text. The time shown is the plug-in's
// own (the signal's time less the host's page drawing, which the host clocks itself); its cost
// must grow linearly with the pages and with the text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "Host.h"
#include "common/Settings.h"
#include "shell/PlugIn.h"
#include "ui/DocumentOperation.h"

namespace {

constexpr double kA4Width = 595.2755905511812;
constexpr double kA4Height = 841.8897637795276;
// Low, so the host's drawing of a hundred pages stays short.
constexpr double kResolution = 36;
// A small local file with a layout GUID in its XMP: read for every image, and no volume path to
// map, so no process is started.
constexpr const char* kLinkedFile = SOURCE_DIR "/examples/links/logo.jpg";

// Lines of about sixty characters, with characters the record must escape.
std::u16string StoryText(int64_t units) {
    static const std::u16string line =
        u"Prices include \"delivery\" & setup; offers end <31 May>. \u00e9\u00e8\n";
    std::u16string text;
    text.reserve(static_cast<size_t>(units));
    while (text.size() < static_cast<size_t>(units)) text += line;
    text.resize(static_cast<size_t>(units));
    return text;
}

// One A4 page per spread, each with an image frame and a text frame showing its own story.
sim::LayoutData Pages(int64_t pages, int64_t textUnitsPerPage) {
    sim::LayoutData layout;
    layout.name = "bench.ldoc";
    layout.folder = SOURCE_DIR "/examples";
    for (int64_t index = 0; index < pages; ++index) {
        sim::SpreadData spread;
        spread.pages.push_back({kA4Width, kA4Height, {0, 0, kA4Width, kA4Height}});
        sim::ItemData image;
        image.kind = sim::ItemData::Kind::kImage;
        image.bounds = {36, 72, 300, 400};
        image.links.push_back({kLinkedFile, "logo & mark.jpg"});
        spread.items.push_back(image);
        sim::ItemData text;
        text.kind = sim::ItemData::Kind::kText;
        text.bounds = {36, 420, 560, 800};
        text.story = static_cast<int>(index);
        spread.items.push_back(text);
        layout.spreads.push_back(std::move(spread));
        layout.stories.push_back({StoryText(textUnitsPerPage), {}, {}, false});
    }
    return layout;
}

class PreviewHost {
public:
    explicit PreviewHost(bool includePDF) : host_(sim::HostOptions{}) {
        std::string error;
        if (!host_.InstallPlugIn(&ThePlugIn(), SOURCE_DIR "/resources", error))
            throw std::runtime_error(error);
        host_.Start();
        PreviewResolution = kResolution;
        PDFResolution = kResolution;
        EmbedPreviewFlag = 1;
        IncludeTextFlag = 1;
        IncludePDFFlag = includePDF ? 1 : 0;
    }
    ~PreviewHost() { IncludePDFFlag = 0; }
    PreviewHost(const PreviewHost&) = delete;
    PreviewHost& operator=(const PreviewHost&) = delete;

    sim::Host& operator*() { return host_; }
    sim::Host* operator->() { return &host_; }

private:
    sim::Host host_;
};

// Reports the plug-in's time as the benchmark's time, and both parts as counters in ms.
void MeasureSignals(benchmark::State& state, sim::LayoutData layout, bool includePDF,
                    int64_t complexity) {
    using Seconds = std::chrono::duration<double>;
    PreviewHost host(includePDF);
    sim::Document& document = host->GetSession().OpenDocument(std::move(layout));
    Seconds pluginTotal{}, renderingTotal{};
    for (auto _ : state) {
        const auto renderingBefore = host->Rendering().Total();
        const auto start = std::chrono::steady_clock::now();
        host->DeliverSignal(sim::kBeforeSaveSignal, document.Ref());
        const Seconds signal = std::chrono::steady_clock::now() - start;
        const Seconds rendering = host->Rendering().Total() - renderingBefore;
        state.SetIterationTime((signal - rendering).count());
        pluginTotal += signal - rendering;
        renderingTotal += rendering;
    }
    if (!host->ShownAlerts().shown.empty()) state.SkipWithError("the plug-in showed an alert");
    state.counters["plugin_ms"] =
        benchmark::Counter(pluginTotal.count() * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["host_rendering_ms"] =
        benchmark::Counter(renderingTotal.count() * 1e3, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(complexity);
}

void PreviewByPages(benchmark::State& state) {
    MeasureSignals(state, Pages(state.range(0), 200), false, state.range(0));
}
void PreviewByPagesWithPDF(benchmark::State& state) {
    MeasureSignals(state, Pages(state.range(0), 200), true, state.range(0));
}
void PreviewByTextPerPage(benchmark::State& state) {
    MeasureSignals(state, Pages(10, state.range(0)), false, state.range(0));
}

}  // namespace

BENCHMARK(PreviewByPages)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(PreviewByPagesWithPDF)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(PreviewByTextPerPage)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
