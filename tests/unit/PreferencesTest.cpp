// The persistent preference list, its stream form and the two loaders.
#include <gtest/gtest.h>

#include <vector>

#include "FaultInjection.h"
#include "HostClasses.h"
#include "HostException.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "StreamUtil.h"
#include "common/Settings.h"
#include "shell/PreferenceLoaders.h"
#include "shell/Preferences.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

// Copies the list that GetPreferences fills into UTF-8 strings so that whole lists can be compared
// with one EXPECT_EQ. The vector starts empty because GetPreferences appends to what the caller
// passes, as the test at 175 shows.
std::vector<std::string> Texts(IKAV5TOVPreferences* preferences) {
    std::vector<PMString> list;
    preferences->GetPreferences(list);
    std::vector<std::string> texts;
    for (const PMString& s : list) texts.push_back(s.GetUTF8String());
    return texts;
}

// Runs a host with the plug-in linked in. A test that calls ClearStored gets its own empty
// workspace, and the destructor puts the host's original workspace back.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() : host_(PlugInSource::kLinkedIn) {}
    ~PreferencesTest() override {
        // This runs only if ClearStored was called. The original workspace is set back before the
        // fresh object is deleted, so the object is no longer the session's workspace when it
        // goes.
        if (fresh_) {
            host_->GetSession().SetWorkspace(original_);
            host_->GetSession().ApplicationDataBase().Delete(fresh_->GetUID());
        }
    }

    // Each call queries the current session's workspace again and asks it for its preferences
    // interface. The result is a new InterfacePtr, so its reference is given back when the
    // caller's copy goes out of scope.
    InterfacePtr<IKAV5TOVPreferences> Stored() {
        InterfacePtr<IPMUnknown> workspace(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<IKAV5TOVPreferences>(workspace, UseDefaultIID());
    }

    // Puts a new workspace with an empty preference list in place, as on a first start.
    void ClearStored() {
        sim::Session& session = host_->GetSession();
        // On a second call in the same test, the earlier fresh workspace is undone first. Because
        // of this, original_ is again the host's own workspace and never a previous fresh one.
        if (fresh_) {
            session.SetWorkspace(original_);
            session.ApplicationDataBase().Delete(fresh_->GetUID());
        }
        original_ = session.Workspace();
        fresh_ = &session.ApplicationDataBase().NewObject("workspace", kWorkspaceBoss);
        // The host's classes are added to the new object before it becomes the workspace, so
        // Stored can reach the preferences on it.
        host_->Classes().AddInTo(*fresh_);
        session.SetWorkspace(fresh_);
    }

    void Store(std::initializer_list<const char*> values) {
        auto prefs = Stored();
        // Index 1000 lies past the end of any list these tests build, and SetPreference appends
        // there, so the values end up in the order given.
        for (const char* v : values) prefs->SetPreference(PMString(v), 1000);
    }

    TestHost host_;
    sim::Boss* original_ = nullptr;
    sim::Boss* fresh_ = nullptr;
};

// The settings start away from their defaults so that every value checked must come from the
// loaders. On the empty list the loaders write "72" at index 0, which both resolutions read,
// "true" at index 1 and "false" at index 2. That turns IncludePDFFlag from 1 to 0.
TEST_F(PreferencesTest, LoadersOnAnEmptyListPutEachDefaultAtItsOwnIndex) {
    ClearStored();
    PreviewResolution = PDFResolution = 1;
    EmbedPreviewFlag = 0;
    IncludePDFFlag = 1;
    auto* db = static_cast<sim::DataBase*>(GetDataBase(Stored().get()));
    // ChangesBegun counts every bracket ever begun on the database, so the test compares the count
    // after the loaders with this starting count.
    const int32 before = db->ChangesBegun();
    LoadPreviewPreferences();
    LoadPDFPreviewPreferences();
    EXPECT_EQ((std::vector<std::string>{"72", "true", "false"}), Texts(Stored().get()));
    EXPECT_EQ(3, db->ChangesBegun() - before) << "each default in its own bracket";
    EXPECT_EQ(0, db->OpenChanges());
    EXPECT_EQ(72.0, PreviewResolution);
    EXPECT_EQ(72.0, PDFResolution);
    EXPECT_EQ(1, EmbedPreviewFlag);
    EXPECT_EQ(0, IncludePDFFlag);
}

// A fault at each host call of the two loaders on an empty list: every bracket is closed and
// every reference given back. A begin's result is the database's report, so a begin that reports
// a problem still has its default written: none is skipped, and the later ones, which append,
// stay out of its slot.
TEST_F(PreferencesTest, AFaultAtAnyHostCallOfTheLoadersKeepsTheDefaultsInTheirSlots) {
    auto load = [] {
        LoadPreviewPreferences();
        LoadPDFPreviewPreferences();
    };
    // A dry run with an observer records, in order, the name of every host call the two loaders
    // make on an empty list. The loop below then faults each call in turn by its position n.
    ClearStored();
    std::vector<std::string> operations;
    hostsdk::ResetFaults();
    hostsdk::SetHostCallObserver([&](const char* operation) { operations.push_back(operation); });
    load();
    hostsdk::ResetFaults();
    for (hostsdk::FaultMode mode : {hostsdk::FaultMode::kFail, hostsdk::FaultMode::kThrow}) {
        int begins = 0;
        for (size_t n = 1; n <= operations.size(); ++n) {
            SCOPED_TRACE(testing::Message()
                         << "host call " << n << " (" << operations[n - 1] << ")"
                         << (mode == hostsdk::FaultMode::kThrow ? " throws" : " fails"));
            // Begins are recognised by the recorded operation name. Over all n they must add up to
            // one bracket per default.
            const bool begin = operations[n - 1] == "IDataBase::BeginChange";
            begins += begin ? 1 : 0;
            // Each round starts from an empty list and a new ReferenceCheck, so only this round's
            // references are counted.
            ClearStored();
            auto* db = static_cast<sim::DataBase*>(GetDataBase(Stored().get()));
            testing_support::ReferenceCheck check;
            hostsdk::ResetFaults();
            hostsdk::InjectFaultAtNthCall(static_cast<long>(n), mode);
            // Only the state left after the fault matters here, so both exception types the
            // loaders may let through are swallowed.
            try {
                load();
            } catch (const HostException&) {
            } catch (const std::bad_alloc&) {
                // a failing allocation reports by throwing in either mode
            }
            hostsdk::ResetFaults();
            EXPECT_EQ(0, db->OpenChanges());
            EXPECT_REFERENCES_BALANCED(check);
            // For every fault, no bracket may stay open and every reference must come back. The
            // stored list is checked only when a begin failed without throwing, because then all
            // three defaults must still have been written in their slots.
            if (!begin || mode == hostsdk::FaultMode::kThrow) continue;
            EXPECT_EQ((std::vector<std::string>{"72", "true", "false"}), Texts(Stored().get()));
            // The next start reads what was stored.
            PreviewResolution = PDFResolution = 0;
            EmbedPreviewFlag = 0;
            IncludePDFFlag = 1;
            load();
            EXPECT_EQ(72.0, PreviewResolution);
            EXPECT_EQ(72.0, PDFResolution);
            EXPECT_EQ(1, EmbedPreviewFlag);
            EXPECT_EQ(0, IncludePDFFlag);
        }
        EXPECT_EQ(3, begins) << "one bracket for each default";
    }
}

// Run alone, the PDF loader writes "72" and then its own flag. Because writing appends, "false"
// lands at index 1 rather than at the index 2 it takes when both loaders run.
TEST_F(PreferencesTest, PDFLoaderAloneOnAnEmptyListAppendsInItsOwnOrder) {
    ClearStored();
    LoadPDFPreviewPreferences();
    EXPECT_EQ((std::vector<std::string>{"72", "false"}), Texts(Stored().get()));
}

TEST_F(PreferencesTest, StoredValuesFillTheSettings) {
    struct Case {
        std::vector<const char*> stored;
        std::vector<std::string> after;
        double resolution;
        int16 embed;
        int16 pdf;
    } cases[] = {
        {{"150"}, {"150", "true", "false"}, 150.0, 1, 0},
        {{"", "true", "true"}, {"72", "true", "true"}, 72.0, 1, 1},
        {{"300", "True", "1"}, {"300", "True", "1"}, 300.0, 0, 0},
        {{"96", "false", "true"}, {"96", "false", "true"}, 96.0, 0, 1},
        {{"abc", "true", "false"}, {"abc", "true", "false"}, 0.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after[0]);
        ClearStored();
        for (const char* v : c.stored) Stored()->SetPreference(PMString(v), 1000);
        LoadPreviewPreferences();
        LoadPDFPreviewPreferences();
        EXPECT_EQ(c.after, Texts(Stored().get()));
        EXPECT_EQ(c.resolution, PreviewResolution);
        EXPECT_EQ(c.resolution, PDFResolution);
        EXPECT_EQ(c.embed, EmbedPreviewFlag);
        EXPECT_EQ(c.pdf, IncludePDFFlag);
    }
}

// The list starts as "a", "b". Index 5 lies past the end and appends "x", index -1 also appends
// "y", and index 1 replaces "b" with "B". Reads at -1 and 4 (one past the last) give empty text.
// GetPreferences appends the list's 4 entries after the caller's "kept", which makes 5.
TEST_F(PreferencesTest, IndexesOutsideTheListAppendOrReadEmpty) {
    ClearStored();
    Store({"a", "b"});
    auto prefs = Stored();
    prefs->SetPreference(PMString("x"), 5);
    prefs->SetPreference(PMString("y"), -1);
    prefs->SetPreference(PMString("B"), 1);
    EXPECT_EQ((std::vector<std::string>{"a", "B", "x", "y"}), Texts(prefs.get()));
    EXPECT_TRUE(prefs->GetPreference(-1).IsEmpty());
    EXPECT_TRUE(prefs->GetPreference(4).IsEmpty());
    EXPECT_EQ("x", prefs->GetPreference(2).GetUTF8String());
    std::vector<PMString> list{PMString("kept")};
    prefs->GetPreferences(list);
    EXPECT_EQ(5u, list.size()) << "the caller's list is not cleared";
}

TEST_F(PreferencesTest, SettingAValueMarksThePreferencesChanged) {
    // After a restart every value was found stored, so nothing is dirty. Setting any value, here
    // the resolution at index 0, marks the preferences changed.
    host_.Restart();
    ASSERT_FALSE(host_->PreferencesDirty()) << "every value was stored: no default written";
    Stored()->SetPreference(PMString("96"), 0);
    EXPECT_TRUE(host_->PreferencesDirty());
}

// Stream form: what a stream of given bytes reads into a list that already holds "x".
struct StreamCase {
    const char* name;
    std::vector<uint8> bytes;
    std::vector<std::string> after;
};

// Writes the value as four bytes, most significant first, so 2 becomes 00 00 00 02.
std::vector<uint8> Int32(int32 v) {
    return {uint8(uint32(v) >> 24), uint8(uint32(v) >> 16), uint8(uint32(v) >> 8), uint8(v)};
}
// Writes a count followed by two bytes per ASCII character, the first byte zero. "ab" becomes 00
// 00 00 02 00 61 00 62. A declared count replaces the real one, so a string can claim more
// characters than follow, as "cdef" with 100 does.
std::vector<uint8> String(const std::string& ascii, int32 declared = -1) {
    std::vector<uint8> out = Int32(declared < 0 ? int32(ascii.size()) : declared);
    for (char c : ascii) {
        out.push_back(0);
        out.push_back(uint8(c));
    }
    return out;
}
std::vector<uint8> Join(std::initializer_list<std::vector<uint8>> parts) {
    std::vector<uint8> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each case reads into an object that already holds "x", so the expected lists show that reading
// appends. A negative count or a count cut short reads nothing. A count larger than the stream, or
// a string cut short, keeps whatever arrived before the bytes ran out.
TEST_F(PreferencesTest, ReadingAStreamAppendsWhatItHolds) {
    const StreamCase cases[] = {
        {"two strings", Join({Int32(2), String("a"), String("b")}), {"x", "a", "b"}},
        {"count zero", Int32(0), {"x"}},
        {"negative count", Join({Int32(-5), String("a")}), {"x"}},
        {"count larger than the stream", Join({Int32(2000000000), String("a")}), {"x", "a"}},
        {"cut-off string",
         Join({Int32(2), String("ab"), String("cdef", 100)}),
         {"x", "ab", "cdef"}},
        {"count cut off", {0, 0}, {"x"}},
        {"empty stream", {}, {"x"}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is built directly with a null argument, with no host workspace behind it.
        KAV5TOVPreferences prefs(nullptr);
        prefs.SetPreference(PMString("x"), 0);
        testing_support::ReferenceCheck check;
        InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamRead(
            reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        prefs.ReadWrite(stream.get(), kKAV5TOVPreferencesImplID);
        // The stream is released before the balance check so its own reference is not counted as
        // held.
        stream.reset();
        EXPECT_EQ(c.after, Texts(&prefs));
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(PreferencesTest, WritingGivesTheCountThenTheStrings) {
    struct Case {
        std::vector<const char*> values;
        std::vector<uint8> bytes;
    } cases[] = {
        {{}, Int32(0)},
        {{"72", "true"}, Join({Int32(2), String("72"), String("true")})},
    };
    for (const Case& c : cases) {
        KAV5TOVPreferences prefs(nullptr);
        for (const char* v : c.values) prefs.SetPreference(PMString(v), 99);
        std::vector<char> buffer(64);
        InterfacePtr<IPMStream> stream(
            StreamUtil::CreatePointerStreamWrite(buffer.data(), buffer.size()));
        prefs.ReadWrite(stream.get(), kKAV5TOVPreferencesImplID);
        // The position reported after seeking to the end of the stream is taken as the number of
        // bytes written.
        const int64 written = stream->Seek(0, 2);
        EXPECT_EQ(c.bytes, std::vector<uint8>(buffer.begin(), buffer.begin() + written));
    }
}

// The values set at indexes 0, 1 and 2 replace those already in the list. Both pointers are reset
// before Restart so no reference is held across it. After the restart the settings hold the stored
// values, and the list reads back unchanged.
TEST(PreferencesPersistence, TheThreeValuesSurviveARestart) {
    TestHost host(PlugInSource::kLinkedIn);
    InterfacePtr<IPMUnknown> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKAV5TOVPreferences> prefs(workspace, UseDefaultIID());
    prefs->SetPreference(PMString("150"), 0);
    prefs->SetPreference(PMString("false"), 1);
    prefs->SetPreference(PMString("true"), 2);
    prefs.reset();
    workspace.reset();
    host.Restart();
    EXPECT_EQ(150.0, PreviewResolution);
    EXPECT_EQ(0, EmbedPreviewFlag);
    EXPECT_EQ(1, IncludePDFFlag);
    InterfacePtr<IPMUnknown> again(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKAV5TOVPreferences> reread(again, UseDefaultIID());
    EXPECT_EQ((std::vector<std::string>{"150", "false", "true"}), Texts(reread.get()));
}

}  // namespace
