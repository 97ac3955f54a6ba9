// The record's embedding and the metadata set-aside, through the loaded module.
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "K2MemoryUsage.h"
#include "document/DocumentMetadata.h"
#include "support/NestedPackets.h"
#include "support/ReferenceCheck.h"
#include "support/Shell.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "support/TestHost.h"

using testing_support::GrowingForm;
using testing_support::NestedPropertyPath;
using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

constexpr char kRecordNamespace[] = "http://ns.kav5tov.com/coreMeta/1.0/";
constexpr char kRestoreFailed[] = "failed to restore the document's metadata";
constexpr std::pair<ServiceID, ServiceID> kPairs[] = {{9475, 9476}, {90885, 90886}};

sim::LayoutData LayoutWithPieces(const std::string& name, const std::vector<int>& numbers) {
    sim::LayoutData layout;
    layout.name = name;
    layout.metadata.properties = {
        {NS_DC, "title", "lang-alt", {"Spring catalogue"}},
        {NS_DC, "creator", "seq", {"Editorial team"}},
    };
    for (int number : numbers) {
        layout.metadata.properties.push_back({kRecordNamespace,
                                              "coreMeta" + std::to_string(number),
                                              "simple",
                                              {"piece " + std::to_string(number)}});
    }
    return layout;
}

std::vector<int> StoredPieces(sim::Document& document) {
    std::vector<int> numbers;
    for (int number = 1; number <= 10; ++number) {
        if (document.Metadata().Exists(kRecordNamespace, "coreMeta" + std::to_string(number))) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

class MetadataSignalsTest : public ::testing::Test {
protected:
    MetadataSignalsTest() : host_(PlugInSource::kModule) {}
    sim::Document& Open(const std::vector<int>& pieces, const std::string& name = "doc.ldoc") {
        return host_->GetSession().OpenDocument(LayoutWithPieces(name, pieces));
    }
    const std::vector<std::string>& Alerts() { return host_->ShownAlerts().shown; }
    // Delivers the signal (letting a host exception pass) and checks what every signal must
    // leave behind: references given back, every change closed, no collector, the gate open.
    void Deliver(ServiceID signal, sim::Document& document) {
        testing_support::ReferenceCheck check;
        const long blocks = hostsdk::K2BlocksInUse();
        try {
            host_->DeliverSignal(signal, document.Ref());
        } catch (const HostException&) {
        } catch (const std::bad_alloc&) {
        }
        hostsdk::ResetFaults();
        EXPECT_REFERENCES_BALANCED(check);
        EXPECT_EQ(0, document.GetDataBase().OpenChanges());
        EXPECT_EQ(blocks, hostsdk::K2BlocksInUse()) << "a collector or buffer left behind";
        auto next =
            std::async(std::launch::async, [&] { host_->DeliverSignal(3601, document.Ref()); });
        ASSERT_EQ(std::future_status::ready, next.wait_for(std::chrono::seconds(5)))
            << "the gate stayed closed after signal " << signal;
    }
    TestHost host_;
};

}  // namespace

TEST_F(MetadataSignalsTest, PreviewSignalsRemoveTheOldRecordUpToTheFirstGap) {
    struct Case {
        ServiceID signal;
        std::vector<int> before;
        std::vector<int> after;
    } cases[] = {
        {3600, {1, 2, 3, 4}, {}}, {3602, {1, 2, 3, 4}, {}}, {3604, {1, 2, 3, 4}, {}},
        {3600, {1, 2, 4}, {4}},   {3600, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        sim::Document& document = Open(c.before);
        Deliver(c.signal, document);
        EXPECT_EQ(c.after, StoredPieces(document));
        EXPECT_TRUE(document.Metadata().Exists(NS_DC, "title"));
    }
}

TEST_F(MetadataSignalsTest, SetAsideHidesTheRecordAndRestoreBringsEverythingBack) {
    for (const auto& [setAside, restore] : kPairs) {
        SCOPED_TRACE(setAside);
        sim::Document& document = Open({1, 2, 3});
        const std::string before = document.Metadata().Serialize();
        Deliver(setAside, document);
        EXPECT_EQ(std::vector<int>{}, StoredPieces(document));
        EXPECT_TRUE(document.Metadata().Exists(NS_DC, "creator"));
        Deliver(restore, document);
        EXPECT_EQ(before, document.Metadata().Serialize());
        Deliver(restore, document);
        EXPECT_EQ(before, document.Metadata().Serialize());
    }
}

TEST_F(MetadataSignalsTest, ARestoreLoadsOnlyTheCompleteSaveOfItsOwnDocument) {
    sim::Document& other = Open({1}, "other.ldoc");
    sim::Document& document = Open({1, 2});
    auto change = [&] { document.Metadata().SetText(NS_DC, "rights", "changed since", 0); };
    struct Case {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"no set-aside before", [] {}},
        {"set-aside found no document",
         [&] {
             host_->GetSession().BringToFront(nullptr);
             Deliver(9475, document);
             host_->GetSession().BringToFront(&document);
         }},
        {"set-aside of another document",
         [&] {
             host_->GetSession().BringToFront(&other);
             Deliver(9475, other);
             host_->GetSession().BringToFront(&document);
         }},
        {"metadata that did not fit",
         [&] {
             hostsdk::ResetFaults();
             hostsdk::InjectFaultAt("IMetaDataAccess::SaveToStream", 1, hostsdk::FaultMode::kFail);
             Deliver(9475, document);
             EXPECT_EQ((std::vector<int>{1, 2}), StoredPieces(document)) << "nothing removed";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        change();
        const std::string before = document.Metadata().Serialize();
        Deliver(9476, document);
        EXPECT_EQ(before, document.Metadata().Serialize());
        EXPECT_EQ(std::vector<std::string>{}, Alerts()) << "nothing to restore is no failure";
    }
    // The other document's save is restored into it once it is in front again.
    host_->GetSession().BringToFront(&other);
    Deliver(9476, other);
    EXPECT_EQ(std::vector<int>{1}, StoredPieces(other));
}

// A restore the host refuses leaves the document as the set-aside left it, says so (an exception
// passes on to the host instead), and keeps the save: the next restore of the pair brings it back.
TEST_F(MetadataSignalsTest, ARestoreThatFailsSaysSoAndKeepsTheSave) {
    struct Case {
        const char* operation;
        hostsdk::FaultMode mode;
        std::vector<std::string> alerts;
    } cases[] = {
        {"IMetaDataAccess::LoadFromStream", hostsdk::FaultMode::kFail, {kRestoreFailed}},
        {"StreamUtil::CreatePointerStreamRead", hostsdk::FaultMode::kFail, {kRestoreFailed}},
        {"IMetaDataAccess::LoadFromStream", hostsdk::FaultMode::kThrow, {}},
    };
    for (const auto& [setAside, restore] : kPairs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(restore) + " " + c.operation);
            sim::Document& document = Open({1, 2});
            const std::string original = document.Metadata().Serialize();
            Deliver(setAside, document);
            const std::string setAsideState = document.Metadata().Serialize();
            host_->ShownAlerts().shown.clear();
            hostsdk::ResetFaults();
            hostsdk::InjectFaultAt(c.operation, 1, c.mode);
            Deliver(restore, document);
            EXPECT_EQ(c.alerts, Alerts());
            EXPECT_EQ(setAsideState, document.Metadata().Serialize());
            Deliver(restore, document);
            EXPECT_EQ(original, document.Metadata().Serialize());
            EXPECT_EQ(c.alerts, Alerts()) << "the second restore worked";
            host_->GetSession().CloseDocument(document);
        }
    }
}

// Metadata whose save the host refuses (a property path makes it deeper than the host takes
// back) keep their record through the set-aside; the restore has nothing to do and says nothing.
// One level less is saved, set aside and brought back as ever.
TEST_F(MetadataSignalsTest, ASetAsideTheHostCannotSaveKeepsTheRecord) {
    for (const auto& [setAside, restore] : kPairs) {
        for (const int depth : {sim::kSavedXMPNestingLimit, sim::kSavedXMPNestingLimit + 1}) {
            SCOPED_TRACE(std::to_string(setAside) + ", property " + std::to_string(depth) +
                         " deep");
            sim::LayoutData layout = LayoutWithPieces("deep.ldoc", {1, 2});
            layout.metadata.properties.push_back(
                {"http://ns.adobe.com/xap/1.0/", NestedPropertyPath(depth), "simple", {"v"}});
            sim::Document& document = host_->GetSession().OpenDocument(layout);
            const std::string before = document.Metadata().Serialize();
            const std::vector<int> kept =
                depth <= sim::kSavedXMPNestingLimit ? std::vector<int>{} : std::vector<int>{1, 2};
            Deliver(setAside, document);
            EXPECT_EQ(kept, StoredPieces(document));
            Deliver(restore, document);
            EXPECT_EQ(before, document.Metadata().Serialize());
            EXPECT_EQ(std::vector<std::string>{}, Alerts());
            host_->GetSession().CloseDocument(document);
        }
    }
}

TEST_F(MetadataSignalsTest, ASetAsideWhoseRestoreNeverCameIsNotRestoredLater) {
    sim::Document& document = Open({1, 2});
    Deliver(9475, document);  // its restore never comes
    document.Metadata().SetText(NS_DC, "source", "changed since", 0);
    const std::string edited = document.Metadata().Serialize();
    Deliver(9475, document);
    EXPECT_EQ(std::vector<int>{}, StoredPieces(document));
    Deliver(9476, document);
    EXPECT_EQ(edited, document.Metadata().Serialize()) << "the change made since is kept";
}

TEST_F(MetadataSignalsTest, NoOrderOfTheTwoPairsLosesTheRecord) {
    std::vector<ServiceID> order = {9475, 9476, 90885, 90886};
    std::sort(order.begin(), order.end());
    do {
        std::string trace;
        for (ServiceID signal : order) trace += std::to_string(signal) + " ";
        SCOPED_TRACE(trace);
        // Each order ends with both saves restored, so the next one starts afresh.
        sim::Document& document = Open({1, 2}, trace);
        const std::string before = document.Metadata().Serialize();
        for (ServiceID signal : order) host_->DeliverSignal(signal, document.Ref());
        auto position = [&](ServiceID signal) {
            return std::find(order.begin(), order.end(), signal) - order.begin();
        };
        // Pairs whose set-aside comes first end as they began.
        if (position(9475) < position(9476) && position(90885) < position(90886)) {
            EXPECT_EQ(before, document.Metadata().Serialize());
        }
        // Whatever the order, the save not yet restored still brings the record back.
        host_->DeliverSignal(9476, document.Ref());
        host_->DeliverSignal(90886, document.Ref());
        EXPECT_EQ(before, document.Metadata().Serialize());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(MetadataSignalsTest, AFaultAtAnyHostCallKeepsTheInvariantsAndTheMetadata) {
    struct Sweep {
        ServiceID signal;
        ServiceID before;  // delivered cleanly ahead of the faulty signal (0: none)
        ServiceID after;   // delivered cleanly behind it, to bring the metadata back (0: none)
    } sweeps[] = {{3600, 0, 0}, {9475, 0, 9476}, {90886, 90885, 90886}};
    for (const Sweep& sweep : sweeps) {
        sim::Document& document = Open({1, 2});
        const std::string original = document.Metadata().Serialize();
        if (sweep.before) host_->DeliverSignal(sweep.before, document.Ref());
        hostsdk::ResetFaults();
        std::vector<std::string> operations;
        hostsdk::SetHostCallObserver(
            [&](const char* operation) { operations.push_back(operation); });
        host_->DeliverSignal(sweep.signal, document.Ref());
        hostsdk::SetHostCallObserver(nullptr);
        const long calls = hostsdk::HostCallCount();
        ASSERT_GT(calls, 0);
        if (sweep.after) host_->DeliverSignal(sweep.after, document.Ref());
        for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kThrow, hostsdk::FaultMode::kFail}) {
            for (long n = 1; n <= calls; ++n) {
                SCOPED_TRACE(std::to_string(sweep.signal) + " call " + std::to_string(n) + " (" +
                             operations[n - 1] + ")");
                sim::Document& fresh = Open({1, 2}, "sweep.ldoc");
                if (sweep.before) host_->DeliverSignal(sweep.before, fresh.Ref());
                hostsdk::ResetFaults();
                hostsdk::InjectFaultAtNthCall(n, mode);
                Deliver(sweep.signal, fresh);
                // A begin that reports a problem is no refusal: the old record goes all the same.
                if (operations[n - 1] == "IDataBase::BeginChange" &&
                    mode == hostsdk::FaultMode::kFail) {
                    EXPECT_EQ(std::vector<int>{}, StoredPieces(fresh));
                }
                if (sweep.after) {
                    Deliver(sweep.after, fresh);
                    EXPECT_EQ(original, fresh.Metadata().Serialize());
                }
                host_->GetSession().CloseDocument(fresh);
                host_->GetSession().BringToFront(&document);
            }
        }
    }
}

namespace {

// The line of the report that gives the record, or says there is none.
std::string RecordLine(const std::string& output) {
    for (const char* start : {"record: ", "no coreMeta record"}) {
        const size_t at = output.find(start);
        if (at != std::string::npos) return output.substr(at, output.find('\n', at) - at);
    }
    return "";
}

// preview-host run on one document of one page, its metadata an XMP packet file and properties.
class SetAsideRunTest : public ::testing::Test {
protected:
    testing_support::CommandResult Run(const std::string& arguments) {
        return testing_support::RunShell(std::string(PREVIEW_HOST_PATH) + " run " + folder +
                                         "/doc.json --plugin " + PLUGIN_PATH + " --prefs " +
                                         folder + "/prefs " + arguments);
    }
    void WriteDocument(const std::string& packet, const std::string& propertyPath = "") {
        testing_support::WriteWholeFile(folder + "/doc.xmp", packet);
        const std::string property = propertyPath.empty()
                                         ? ""
                                         : R"({"ns": "http://ns.adobe.com/xap/1.0/", "path": ")" +
                                               propertyPath + R"(", "value": "v"})";
        testing_support::WriteWholeFile(
            folder + "/doc.json",
            R"({"format": 1, "name": "doc.ldoc", "metadata": {"packet": "doc.xmp", )"
            R"("properties": [)" +
                property +
                R"(]}, "spreads": [{"pages": [{"width": 200, "height": 100}], "items": []}]})");
    }
    // After 3600 each pair in turn sets the record aside and brings it back: the record and the
    // whole packet are as 3600 alone leaves them, the run ends with 0 and shows no alert.
    void ExpectBothPairsBringEverythingBack() {
        const auto before = Run("--signal 3600 --xmp-out " + folder + "/before.xmp");
        ASSERT_EQ(0, before.status) << before.output;
        ASSERT_EQ(0u, RecordLine(before.output).find("record: ")) << before.output;
        std::string signals = "--signal 3600";
        for (const auto& [setAside, restore] : kPairs) {
            signals +=
                " --signal " + std::to_string(setAside) + " --signal " + std::to_string(restore);
        }
        const auto after = Run(signals + " --xmp-out " + folder + "/after.xmp");
        EXPECT_EQ(0, after.status) << after.output;
        EXPECT_EQ(RecordLine(before.output), RecordLine(after.output)) << after.output;
        EXPECT_EQ(std::string::npos, after.output.find("alert: ")) << after.output;
        EXPECT_TRUE(testing_support::ReadWholeFile(folder + "/before.xmp") ==
                    testing_support::ReadWholeFile(folder + "/after.xmp"));
    }

    testing_support::TemporaryFolder scratch;
    std::string folder = scratch.Path();
};

// One depth of the table, from five levels inside the loader's limit up to it.
class SetAsideRunDepthTest : public SetAsideRunTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// Whatever packet the document loads, however much deeper the XMP toolkit writes it, the record
// set aside comes back, and the document's packet with it.
TEST_P(SetAsideRunDepthTest, TheRecordAndTheMetadataComeBackInEveryGrowingForm) {
    struct Form {
        GrowingForm form;
        bool wide;
        const char* name;
    } forms[] = {
        {GrowingForm::kFieldAttribute, false, "field as attribute"},
        {GrowingForm::kQualifierAttribute, false, "qualifier as attribute"},
        {GrowingForm::kAliasedStruct, false, "aliased struct"},
        {GrowingForm::kAliasedAttribute, false, "aliased struct, field as attribute"},
        {GrowingForm::kAliasedAttribute, true, "aliased struct, field as attribute, UTF-16"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(std::to_string(GetParam()) + " levels, " + form.name);
        const std::string packet = testing_support::GrowingPacket(GetParam(), form.form);
        WriteDocument(form.wide ? testing_support::AsUTF16LE(packet) : packet);
        ExpectBothPairsBringEverythingBack();
    }
}

INSTANTIATE_TEST_SUITE_P(NearTheLoadersLimit, SetAsideRunDepthTest,
                         ::testing::Range(kXMPNestingLimit - 5, kXMPNestingLimit + 1));

// A property path as deep as the loader takes is saved, set aside and brought back with the record;
// one level deeper, which the toolkit would build and write in time and memory growing with the
// square of its depth, is refused with the document.
TEST_F(SetAsideRunTest, APropertyPathUpToTheLoadersLimitComesBackAndADeeperOneIsRefused) {
    WriteDocument(testing_support::GrowingPacket(4, GrowingForm::kFieldAttribute),
                  NestedPropertyPath(kXMPNestingLimit));
    ExpectBothPairsBringEverythingBack();

    WriteDocument(testing_support::GrowingPacket(4, GrowingForm::kFieldAttribute),
                  NestedPropertyPath(kXMPNestingLimit + 1));
    const auto refused = Run("--signal 3600 --xmp-out " + folder + "/refused.xmp");
    EXPECT_EQ(2, refused.status) << refused.output;
    EXPECT_NE(std::string::npos,
              refused.output.find("metadata.properties[0].path nests deeper than 100 levels"))
        << refused.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/refused.xmp"));
}
