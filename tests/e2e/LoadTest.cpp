// Many host threads delivering mixed signals to one document through the loaded module: the gate
// orders the work, and afterwards nothing is left behind and the metadata is whole.
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "K2MemoryUsage.h"
#include "document/DocumentMetadata.h"
#include "document/StoredRecord.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"
#include "support/TestPages.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

constexpr char kRecordNamespace[] = "http://ns.kav5tov.com/coreMeta/1.0/";
constexpr ServiceID kMixedSignals[] = {3599, 3600, 3601, 3602, 3604, 9475, 9476, 90885, 90886};
constexpr int kThreads = 16;
// Enough for every signal to meet every other on some thread, short enough for the
// ThreadSanitizer run.
constexpr int kSignalsPerThread = 12;

sim::LayoutData SmallDocument(const std::string& name) {
    sim::LayoutData layout = testing_support::PagesLayout({{60, 40}, {30, 20}});
    layout.name = name;
    layout.metadata.properties = {{NS_DC, "title", "lang-alt", {"Under load"}},
                                  {NS_DC, "creator", "seq", {"Sixteen threads"}}};
    return layout;
}

// The metadata without the record's properties.
std::string WithoutRecord(sim::Document& document) {
    for (int number = 1;; ++number) {
        const std::string name = "coreMeta" + std::to_string(number);
        if (!document.Metadata().Exists(kRecordNamespace, name)) break;
        document.Metadata().Remove(kRecordNamespace, name);
    }
    return document.Metadata().Serialize();
}

TEST(Load, SixteenThreadsOfMixedSignalsOnOneDocumentLeaveItWhole) {
    TestHost host(PlugInSource::kModule);
    // The complete record, as one preview signal alone builds it.
    sim::Document& twin = host->GetSession().OpenDocument(SmallDocument("twin.ldoc"));
    host->DeliverSignal(3600, twin.Ref());
    const std::string record = sim::ReadStoredRecord(twin.Metadata()).text;
    ASSERT_FALSE(record.empty());
    host->GetSession().CloseDocument(twin);

    // The set-aside signals act on the document in front.
    sim::Document& document = host->GetSession().OpenDocument(SmallDocument("load.ldoc"));
    host->GetSession().BringToFront(&document);
    const std::string before = document.Metadata().Serialize();
    testing_support::ReferenceCheck check;
    const long blocks = hostsdk::K2BlocksInUse();

    std::atomic<int> refused{0};
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 pick(static_cast<unsigned>(t) + 1);
            std::uniform_int_distribution<size_t> signal(0, std::size(kMixedSignals) - 1);
            for (int i = 0; i < kSignalsPerThread; ++i) {
                const ServiceID service = kMixedSignals[signal(pick)];
                try {
                    host->DeliverSignal(service, document.Ref());
                } catch (const std::exception& e) {
                    ++refused;
                    failures[t] += std::to_string(service) + ": " + e.what() + "\n";
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (const std::string& failure : failures) EXPECT_EQ("", failure);
    EXPECT_EQ(0, refused);
    auto next = std::async(std::launch::async, [&] { host->DeliverSignal(3601, document.Ref()); });
    EXPECT_EQ(std::future_status::ready, next.wait_for(std::chrono::seconds(60)))
        << "the gate stayed closed";
    EXPECT_EQ(0, host->Cursor().holders);
    EXPECT_EQ(0, document.GetDataBase().OpenChanges()) << "a change bracket left open";
    EXPECT_EQ(0, host->GetSession().ApplicationDataBase().OpenChanges());
    EXPECT_EQ(blocks, hostsdk::K2BlocksInUse()) << "a collector or buffer left behind";
    EXPECT_REFERENCES_BALANCED(check);

    // Either a set-aside had the last word and the record is away, as before the pairs, or the
    // document holds the last complete record; the rest of its metadata is as it was.
    const sim::StoredRecord stored = sim::ReadStoredRecord(document.Metadata());
    EXPECT_TRUE(stored.pieces == 0 || stored.text == record) << stored.text;
    EXPECT_EQ(before, WithoutRecord(document));
}

}  // namespace
