// The host's page lookups, and a whole preview signal, on documents of 10,000 and 100,000
// one-point pages, per page. The two sizes are timed in turn within each repetition, so that the
// machine's load weighs on both alike; the figure is the time per page at 100,000 pages over the
// time per page at 10,000, which stays near 1 when the time grows in step with the pages.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Host.h"
#include "IPageList.h"
#include "InterfacePtr.h"
#include "render/PageLookup.h"
#include "support/MedianReporter.h"
#include "support/PlugInHost.h"
#include "support/SizesInTurn.h"
#include "ui/DocumentOperation.h"

namespace {

constexpr int kRepetitions = 6;
constexpr size_t kSmall = 10000;
constexpr size_t kLarge = 100000;

sim::LayoutData OnePointPages(size_t pages) {
    sim::LayoutData layout;
    layout.name = "pages.ldoc";
    for (size_t index = 0; index < pages; ++index) {
        sim::SpreadData spread;
        spread.pages.push_back({1, 1, {0, 0, 1, 1}});
        layout.spreads.push_back(std::move(spread));
    }
    return layout;
}

// A host with the plug-in and both documents open, made once for every benchmark.
class PagesHost {
public:
    PagesHost() : host_(sim::HostOptions{}) {
        bench_support::StartWithPlugIn(host_);
        small_ = &host_.GetSession().OpenDocument(OnePointPages(kSmall));
        large_ = &host_.GetSession().OpenDocument(OnePointPages(kLarge));
    }
    sim::Host& Host() { return host_; }
    sim::Document& Document(size_t pages) { return pages == kSmall ? *small_ : *large_; }

private:
    sim::Host host_;
    sim::Document* small_ = nullptr;
    sim::Document* large_ = nullptr;
};

PagesHost& Pages() {
    static PagesHost host;
    return host;
}

// Every page's index from its UID and its place from its index, as the plug-in's layout walk and
// the host's page renderings ask for them.
void PageLookups(benchmark::State& state) {
    bench_support::TimeSizesInTurn(state, kSmall, kLarge, "page", [](size_t pages) {
        sim::Document& document = Pages().Document(pages);
        return bench_support::Timed([&] {
            InterfacePtr<IPageList> list(&document.DocumentBoss(), UseDefaultIID());
            for (int32 index = 0; index < static_cast<int32>(pages); ++index) {
                benchmark::DoNotOptimize(list->GetPageIndex(list->GetNthPageUID(index), 1));
                benchmark::DoNotOptimize(sim::PageAtIndex(document, index));
            }
        });
    });
}

void PreviewSignal(benchmark::State& state) {
    bench_support::TimeSizesInTurn(state, kSmall, kLarge, "page", [](size_t pages) {
        return bench_support::Timed([&] {
            Pages().Host().DeliverSignal(sim::kBeforeSaveSignal, Pages().Document(pages).Ref());
        });
    });
    if (!Pages().Host().ShownAlerts().shown.empty()) {
        state.SkipWithError("the plug-in showed an alert");
    }
}

}  // namespace

BENCHMARK(PageLookups)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewSignal)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    bench_support::MedianReporter reporter("growth");
    Pages();  // the documents are built before anything is timed
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nmedians of %d repetitions, each a ratio of times taken in turn in this run\n",
                kRepetitions);
    for (const char* benchmark : {"PageLookups", "PreviewSignal"}) {
        std::printf("%s, time per page at 100,000 pages / at 10,000: %.2f\n", benchmark,
                    reporter.Median(benchmark));
    }
    return 0;
}
