// Loading a document and a whole preview signal on documents of 3,000 and 30,000 stories, per
// story. The two sizes are timed in turn within each repetition, so that the machine's load weighs
// on both alike; the figure is the time per story at 30,000 stories over the time per story at
// 3,000, which stays near 1 when the time grows in step with the stories.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Host.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "support/MedianReporter.h"
#include "support/PlugInHost.h"
#include "support/SizesInTurn.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestFiles.h"
#include "ui/DocumentOperation.h"

namespace {

constexpr int kRepetitions = 6;
constexpr size_t kSmall = 3000;
constexpr size_t kLarge = 30000;
// Stories in a row of frames across the page.
constexpr size_t kStoriesPerRow = 10;

sim::ItemData TextFrame(size_t story, double left, std::string id = "") {
    sim::ItemData frame;
    frame.kind = sim::ItemData::Kind::kText;
    frame.id = std::move(id);
    frame.bounds = {left, 2, left + 1, 18};
    frame.story = static_cast<int>(story);
    return frame;
}

// Short stories, all on the one page of one spread, whose children the host looks through for an
// item's page. Of every ten, eight are in a frame of their own that the loader names, one is
// threaded over two frames in the order its thread gives, and one is shown by a frame anchored in
// the story before it.
sim::LayoutData Stories(size_t stories) {
    sim::LayoutData layout;
    layout.name = "stories.ldoc";
    sim::SpreadData& spread = layout.spreads.emplace_back();
    spread.pages.push_back({20, 20, {0, 0, 20, 20}});
    for (size_t k = 0; k < stories; ++k) {
        sim::StoryData story;
        story.text = u"story " + std::u16string(k % 7 + 1, u'x');
        const double left = static_cast<double>(k % kStoriesPerRow) * 2;
        switch (k % kStoriesPerRow) {
            case kStoriesPerRow - 2: {
                const std::string id = "s" + std::to_string(k);
                spread.items.push_back(TextFrame(k, left, id + "a"));
                spread.items.push_back(TextFrame(k, left + 1, id + "b"));
                story.thread = {id + "b", id + "a"};
                break;
            }
            case kStoriesPerRow - 1:
                layout.stories.back().anchored.push_back(TextFrame(k, left));
                break;
            default:
                spread.items.push_back(TextFrame(k, left));
                break;
        }
        layout.stories.push_back(std::move(story));
    }
    return layout;
}

// A host with the plug-in, both documents written as files and opened, made once for every
// benchmark.
class StoriesHost {
public:
    StoriesHost() : host_(sim::HostOptions{}) {
        bench_support::StartWithPlugIn(host_);
        for (size_t stories : {kSmall, kLarge}) {
            const std::string path = File(stories);
            testing_support::WriteWholeFile(path, sim::LayoutDocumentJSON(Stories(stories)));
            (stories == kSmall ? small_ : large_) =
                &host_.GetSession().OpenDocument(sim::LoadLayoutDocument(path));
        }
    }
    sim::Host& Host() { return host_; }
    sim::Document& Document(size_t stories) { return stories == kSmall ? *small_ : *large_; }
    std::string File(size_t stories) const {
        return folder_.Path() + "/stories-" + std::to_string(stories) + ".json";
    }

private:
    testing_support::TemporaryFolder folder_;
    sim::Host host_;
    sim::Document* small_ = nullptr;
    sim::Document* large_ = nullptr;
};

StoriesHost& Stories() {
    static StoriesHost host;
    return host;
}

// Reading the file and opening the document, as preview-host does; closing it is not timed.
void Loading(benchmark::State& state) {
    bench_support::TimeSizesInTurn(state, kSmall, kLarge, "story", [](size_t stories) {
        sim::Session& session = Stories().Host().GetSession();
        sim::Document* document = nullptr;
        const bench_support::Seconds taken = bench_support::Timed([&] {
            document = &session.OpenDocument(sim::LoadLayoutDocument(Stories().File(stories)));
        });
        session.CloseDocument(*document);
        return taken;
    });
}

void PreviewSignal(benchmark::State& state) {
    bench_support::TimeSizesInTurn(state, kSmall, kLarge, "story", [](size_t stories) {
        return bench_support::Timed([&] {
            Stories().Host().DeliverSignal(sim::kBeforeSaveSignal,
                                           Stories().Document(stories).Ref());
        });
    });
    if (!Stories().Host().ShownAlerts().shown.empty()) {
        state.SkipWithError("the plug-in showed an alert");
    }
}

}  // namespace

BENCHMARK(Loading)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kSecond);
BENCHMARK(PreviewSignal)->Iterations(1)->Repetitions(kRepetitions)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    bench_support::MedianReporter reporter("growth");
    Stories();  // the documents are built before anything is timed
    if (!bench_support::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nmedians of %d repetitions, each a ratio of times taken in turn in this run\n",
                kRepetitions);
    for (const char* benchmark : {"Loading", "PreviewSignal"}) {
        std::printf("%s, time per story at 30,000 stories / at 3,000: %.2f\n", benchmark,
                    reporter.Median(benchmark));
    }
    return 0;
}
