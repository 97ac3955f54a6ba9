// The record's pieces and their storage as coreMeta properties of the document's metadata.
#include <exempi/xmpconsts.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "IMetaDataAccess.h"
#include "InterfacePtr.h"
#include "common/Settings.h"
#include "document/Document.h"
#include "document/DocumentMetadata.h"
#include "preview/RecordEmbedding.h"
#include "preview/Responder.h"
#include "preview/TextConversion.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

std::vector<std::string> Cut(const std::string& record) {
    std::vector<std::string> pieces;
    // Copies each piece the callback receives into an owned string.
    CutRecordIntoPieces(record, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

// Validity is judged by the conversion giving non-empty text, so an empty piece would count as
// invalid.
bool IsValidUTF8(const std::string& text) {
    PMString converted;
    ConvertUTF8ToPMString(text, converted);
    return !converted.IsEmpty();
}

// Builds a document with a title and, for each given number n, a coreMeta property holding "old
// piece n". This lets tests see which old pieces remain afterwards.
sim::LayoutData LayoutWithPieces(const std::vector<int>& numbers) {
    sim::LayoutData layout;
    layout.name = "pieces.ldoc";
    layout.metadata.properties.push_back({NS_DC, "title", "lang-alt", {"Brochure"}});
    for (int number : numbers) {
        layout.metadata.properties.push_back({kCoreMetaNamespace,
                                              "coreMeta" + std::to_string(number),
                                              "simple",
                                              {"old piece " + std::to_string(number)}});
    }
    return layout;
}

// The numbers of the coreMeta properties the document holds, from 1 to 10.
std::vector<int> StoredPieces(sim::Document& document) {
    std::vector<int> numbers;
    // Each number is checked on its own, so gaps show in the result, for example {1, 4}.
    for (int number = 1; number <= 10; ++number) {
        if (document.Metadata().Exists(kCoreMetaNamespace, "coreMeta" + std::to_string(number))) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

std::string JoinedPieces(sim::Document& document) {
    std::string joined;
    // Reading stops at the first number that has no node, so any piece after a gap is never
    // joined.
    for (int number = 1;; ++number) {
        auto nodes =
            document.Metadata().Nodes(kCoreMetaNamespace, "coreMeta" + std::to_string(number), 0);
        if (nodes.empty()) return joined;
        joined += nodes.front().value;
    }
}

// The document's metadata interface, with our namespace registered as the embedding does.
InterfacePtr<IMetaDataAccess> AccessOf(sim::Document& document) {
    InterfacePtr<IMetaDataAccess> access(&document.DocumentBoss(), UseDefaultIID());
    PMString prefix(kCoreMetaPrefix);
    access->RegisterNamespace(PMString(kCoreMetaNamespace), prefix, prefix);
    return access;
}

}  // namespace

// Pieces hold at most 30000 bytes, and a character that would cross the limit moves whole into the
// next piece. An é starting at byte 29999 would end at 30001, so the pieces are 29999 and 3 bytes.
// A four-byte character at 29998 gives 29998 and 4. A three-byte character ending exactly at 30000
// stays in the first piece, leaving 1 byte for "z". An empty record gives no pieces at all.
TEST(RecordPieces, AreCutEvery30000BytesWithoutSplittingACharacter) {
    const std::string a29999(29999, 'a');
    struct Case {
        const char* name;
        std::string record;
        std::vector<size_t> lengths;
    } cases[] = {
        {"empty", "", {}},
        {"29999", std::string(29999, 'x'), {29999}},
        {"30000", std::string(30000, 'x'), {30000}},
        {"30001", std::string(30001, 'x'), {30000, 1}},
        {"60000", std::string(60000, 'x'), {30000, 30000}},
        {"two-byte character across the limit", a29999 + "\xC3\xA9" + "b", {29999, 3}},
        {"four-byte character across the limit",
         std::string(29998, 'a') + "\xF0\x9F\x98\x80",
         {29998, 4}},
        {"three-byte character ending at the limit",
         std::string(29997, 'a') + "\xE2\x82\xAC" + "z",
         {30000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> pieces = Cut(c.record);
        std::vector<size_t> lengths;
        std::string joined;
        for (const std::string& piece : pieces) {
            lengths.push_back(piece.size());
            joined += piece;
            EXPECT_TRUE(IsValidUTF8(piece));
        }
        EXPECT_EQ(c.lengths, lengths);
        EXPECT_TRUE(c.record == joined);
    }
}

TEST(RecordPieces, AreStoredAsNumberedPropertiesThatJoinToTheRecord) {
    const std::string records[] = {
        std::string(29999, 'r'),
        std::string(30000, 'r'),
        std::string(30001, 'r'),
        std::string(60000, 'r'),
        std::string(29999, 'r') + "\xC3\xA9 and more",
    };
    for (const std::string& record : records) {
        SCOPED_TRACE(record.size());
        sim::Document document(LayoutWithPieces({}));
        StoreRecordPieces(AccessOf(document).get(), record);
        EXPECT_TRUE(record == JoinedPieces(document));
        // This is the number of pieces rounded up: 30000 bytes make 1 piece and 30001 make 2. The
        // record with é has 30010 bytes and also makes 2, even though é moves into the second
        // piece.
        const size_t expected = (record.size() + kRecordPieceBytes - 1) / kRecordPieceBytes;
        EXPECT_EQ(expected, StoredPieces(document).size());
    }
}

// A record of three pieces, one of which the host refuses: by the toolkit (a piece holding
// U+FFFE), by a failed write or by a thrown one. No piece of it stays, the refused one included,
// and pieces of an older record beyond the new one's are left as the removal left them.
TEST(RecordPieces, ARefusedPieceLeavesNoPieceOfTheRecord) {
    const std::string plain(3 * kRecordPieceBytes, 'r');
    for (int refused = 1; refused <= 3; ++refused) {
        std::string unfit = plain;
        // The character is placed 7 bytes into the refused piece, well away from any cut, so it
        // lands in exactly that piece.
        unfit.replace((refused - 1) * kRecordPieceBytes + 7, 3, "\xEF\xBF\xBE");
        struct Case {
            const char* how;
            const std::string& record;
            hostsdk::FaultMode fault;
            bool injected;
        } cases[] = {
            {"toolkit refuses", unfit, hostsdk::FaultMode::kFail, false},
            {"write fails", plain, hostsdk::FaultMode::kFail, true},
            {"write throws", plain, hostsdk::FaultMode::kThrow, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.how << " at piece " << refused);
            // The old record holds only piece 5. Removal stops at the missing coreMeta1, so piece
            // 5 survives; it lies beyond the new record's 3 pieces.
            sim::Document document(LayoutWithPieces({5}));
            InterfacePtr<IMetaDataAccess> access = AccessOf(document);
            hostsdk::ResetFaults();
            if (c.injected)
                hostsdk::InjectFaultAt("IMetaDataAccess::SetProperty", refused, c.fault);
            testing_support::ReferenceCheck check;
            // A thrown fault must pass out as a HostException, while a refusal or a failed write
            // makes StoreRecordPieces return false.
            if (c.fault == hostsdk::FaultMode::kThrow) {
                EXPECT_THROW(StoreRecordPieces(access.get(), c.record), HostException);
            } else {
                EXPECT_FALSE(StoreRecordPieces(access.get(), c.record));
            }
            hostsdk::ResetFaults();
            EXPECT_EQ(std::vector<int>{5}, StoredPieces(document));
            EXPECT_REFERENCES_BALANCED(check);
        }
    }
    // The same record with no fault is stored as pieces 1, 2 and 3.
    sim::Document document(LayoutWithPieces({}));
    EXPECT_TRUE(StoreRecordPieces(AccessOf(document).get(), plain));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), StoredPieces(document));
}

TEST(RecordPieces, RemovalStopsAtTheFirstMissingNumber) {
    struct Case {
        std::vector<int> before;
        int32 limit;
        std::vector<int> after;
    } cases[] = {
        {{1, 2, 3, 4}, kRecordRemovalLimit, {}},
        {{1, 2, 4}, kRecordRemovalLimit, {4}},
        {{2, 3}, kRecordRemovalLimit, {2, 3}},
        {{1, 2, 3}, 2, {3}},
    };
    for (const Case& c : cases) {
        sim::Document document(LayoutWithPieces(c.before));
        RemoveRecordPieces(AccessOf(document).get(), c.limit);
        EXPECT_EQ(c.after, StoredPieces(document));
    }
    sim::Document gap(LayoutWithPieces({1, 2, 4}));
    RemoveRecordPieces(AccessOf(gap).get(), kRecordRemovalLimit);
    // A one-piece record writes only coreMeta1, so the stale piece 4 stays. Reading the pieces in
    // number order still stops at the missing 2.
    StoreRecordPieces(AccessOf(gap).get(), "new record");
    EXPECT_EQ((std::vector<int>{1, 4}), StoredPieces(gap));
    EXPECT_EQ("new record", gap.Metadata().Nodes(kCoreMetaNamespace, "coreMeta1", 0)[0].value);
}

class EmbedCoreMetaTest : public ::testing::Test {
protected:
    EmbedCoreMetaTest() : host_(PlugInSource::kLinkedIn) {}
    // The two settings are globals that the tests below change, so they are reset after each test.
    void TearDown() override {
        EmbedPreviewFlag = 1;
        SkipPreviewFlag = 0;
    }
    KAV5TOVResponder& Responder() {
        // Takes the responder from the first provider the session lists under this service ID. It
        // is cast to the concrete class so that EmbedCoreMeta can be called directly.
        IResponder* responder =
            host_->GetSession().Services().Providers(3600).front()->Find<IResponder>();
        return *static_cast<KAV5TOVResponder*>(responder);
    }
    TestHost host_;
};

TEST_F(EmbedCoreMetaTest, RemovesTheOldRecordWhateverTheSettingsAndClosesItsChange) {
    struct Case {
        int16 embed;
        uint8 skip;
    } cases[] = {{1, 0}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        EmbedPreviewFlag = c.embed;
        SkipPreviewFlag = c.skip;
        // Each case opens a new document, so a ChangesBegun of 1 means the embedding began exactly
        // one bracket on that document.
        sim::Document& document = host_->GetSession().OpenDocument(LayoutWithPieces({1, 2, 3, 4}));
        testing_support::ReferenceCheck check;
        EXPECT_TRUE(Responder().EmbedCoreMeta(document.DocumentBoss().Find<IDocument>()));
        EXPECT_EQ(std::vector<int>{}, StoredPieces(document));
        EXPECT_EQ(0, document.GetDataBase().OpenChanges());
        EXPECT_EQ(1, document.GetDataBase().ChangesBegun());
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(EmbedCoreMetaTest, DoesNothingWithoutADocument) {
    EXPECT_FALSE(Responder().EmbedCoreMeta(nullptr));
}

// The begin's result is the database's report: the old record goes and the bracket is closed
// all the same (that the new one is stored is the preview build's test).
TEST_F(EmbedCoreMetaTest, ABeginThatReportsAProblemStillRemovesTheOldRecord) {
    sim::Document& document = host_->GetSession().OpenDocument(LayoutWithPieces({1, 2, 3}));
    hostsdk::ResetFaults();
    // Only the first BeginChange reports failure. The old pieces must still go, and the bracket
    // must still be closed.
    hostsdk::InjectFaultAt("IDataBase::BeginChange", 1, hostsdk::FaultMode::kFail);
    testing_support::ReferenceCheck check;
    EXPECT_TRUE(Responder().EmbedCoreMeta(document.DocumentBoss().Find<IDocument>()));
    hostsdk::ResetFaults();
    EXPECT_EQ(std::vector<int>{}, StoredPieces(document));
    EXPECT_EQ(0, document.GetDataBase().OpenChanges());
    EXPECT_REFERENCES_BALANCED(check);
}
