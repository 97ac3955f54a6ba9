// The settings dialog: filled from the stored preferences, confirmed into the settings and the
// preferences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "InterfacePtr.h"
#include "common/Settings.h"
#include "shell/ActionComponent.h"
#include "shell/KAV5TOVID.h"
#include "shell/Preferences.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::ReferenceCheck;
using testing_support::TestHost;
using TriState = ITriStateControlData::TriState;

namespace {

// The three box states; the confirmation test nests three loops over them to try all 27
// combinations of the embed, PDF and text boxes.
constexpr TriState kStates[] = {ITriStateControlData::kUnselected, ITriStateControlData::kMixed,
                                ITriStateControlData::kSelected};

// A snapshot of the five globals a confirmation writes; the defaulted == lets a single EXPECT_EQ
// compare all of them and print both sides on a mismatch.
struct Settings {
    double previewResolution;
    double pdfResolution;
    int16 embed;
    int16 includePDF;
    int16 includeText;
    bool operator==(const Settings&) const = default;
};

// Reads the globals in field order; the tests expect both resolutions to take the one typed value.
Settings CurrentSettings() {
    return {PreviewResolution, PDFResolution, EmbedPreviewFlag, IncludePDFFlag, IncludeTextFlag};
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // IncludeTextFlag is a global the tests set directly and that is not in the stored
    // preferences, so it is put back to 1 before and after each test to keep one test's value from
    // reaching the next.
    void SetUp() override { IncludeTextFlag = 1; }
    void TearDown() override { IncludeTextFlag = 1; }

    // Fetched anew from the session's workspace on each call; the temporary InterfacePtr gives its
    // reference back at the end of the statement that uses it.
    InterfacePtr<IKAV5TOVPreferences> Preferences() {
        return InterfacePtr<IKAV5TOVPreferences>(host->GetSession().Workspace(), UseDefaultIID());
    }
    // The stored preferences as UTF-8 strings in stored order; the tests expect three entries:
    // resolution, embed flag, include-PDF flag.
    std::vector<std::string> StoredList() {
        std::vector<PMString> list;
        Preferences()->GetPreferences(list);
        std::vector<std::string> texts;
        for (const PMString& text : list) texts.push_back(text.GetUTF8String());
        return texts;
    }
    // Each value goes in at its own index, so {"72", "true", "false"} stores the resolution at 0,
    // the embed flag at 1 and the PDF flag at 2.
    void Store(const std::vector<const char*>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            Preferences()->SetPreference(PMString(values[i]), static_cast<int32>(i));
        }
    }
    // Opens the dialog and returns the front one; throwing when none opened turns a missing dialog
    // into a test error rather than a null dereference.
    sim::Dialog& OpenDialog() {
        OpenPreviewSettingsDialog();
        sim::Dialog* dialog = host->UI().Dialogs().FrontDialog();
        if (!dialog) throw std::runtime_error("the settings dialog did not open");
        return *dialog;
    }

    // Each test starts its own host with the plug-in linked in, so its preferences begin from
    // scratch.
    TestHost host{PlugInSource::kLinkedIn};
};

TEST_F(SettingsDialogTest, ShowsTheStoredPreferencesAndTheTextSwitch) {
    // The third case shows that only the exact text "true" ticks a box: "True" and "1" both read
    // as unticked. The fourth shows empty stored values giving 72, embed ticked and PDF unticked.
    // The text box follows IncludeTextFlag, never the stored list.
    struct Case {
        std::vector<const char*> stored;
        int16 includeText;
        std::string resolution;
        TriState embed, pdf, text;
    } cases[] = {
        {{"72", "true", "false"},
         1,
         "72",
         ITriStateControlData::kSelected,
         ITriStateControlData::kUnselected,
         ITriStateControlData::kSelected},
        {{"150", "false", "true"},
         0,
         "150",
         ITriStateControlData::kUnselected,
         ITriStateControlData::kSelected,
         ITriStateControlData::kUnselected},
        {{"96.5", "True", "1"},
         1,
         "96.5",
         ITriStateControlData::kUnselected,
         ITriStateControlData::kUnselected,
         ITriStateControlData::kSelected},
        {{"", "", ""},
         1,
         "72",
         ITriStateControlData::kSelected,
         ITriStateControlData::kUnselected,
         ITriStateControlData::kSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        Store(c.stored);
        // Set after storing and before opening, because the dialog reads the flag when it opens.
        IncludeTextFlag = c.includeText;
        // Taken before the dialog opens, so opening and closing together must give back every
        // reference.
        ReferenceCheck check;
        sim::Dialog& dialog = OpenDialog();
        EXPECT_EQ(c.resolution, dialog.Text(kKAV5TOVResolutionWidgetID).GetUTF8String());
        EXPECT_EQ(c.embed, dialog.State(kKAV5TOVEmbedPreviewWidgetID));
        EXPECT_EQ(c.pdf, dialog.State(kKAV5TOVIncludePDFWidgetID));
        EXPECT_EQ(c.text, dialog.State(kKAV5TOVIncludeTextWidgetID));
        // Closing before the balance check lets the dialog's references go back, and the next case
        // opens a fresh dialog.
        host->UI().Dialogs().CloseAll();
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(SettingsDialogTest, ConfirmingStoresEveryBoxStateAsTheSettingsRead) {
    for (TriState embed : kStates) {
        for (TriState pdf : kStates) {
            for (TriState text : kStates) {
                // Names the combination by the state values, so a failure points at which of the
                // 27 broke.
                SCOPED_TRACE(std::to_string(embed) + std::to_string(pdf) + std::to_string(text));
                sim::Dialog& dialog = OpenDialog();
                dialog.Type(kKAV5TOVResolutionWidgetID, PMString("150"));
                dialog.Click(kKAV5TOVEmbedPreviewWidgetID, embed);
                dialog.Click(kKAV5TOVIncludePDFWidgetID, pdf);
                dialog.Click(kKAV5TOVIncludeTextWidgetID, text);
                // Taken after the clicks, so the balance covers only the confirmation.
                ReferenceCheck check;
                EXPECT_EQ(0u, dialog.Confirm());
                EXPECT_FALSE(dialog.IsOpen());
                // Only kSelected is stored as "true"; kMixed is stored as "false", the same as
                // kUnselected.
                const std::vector<std::string> expected = {
                    "150", embed == ITriStateControlData::kSelected ? "true" : "false",
                    pdf == ITriStateControlData::kSelected ? "true" : "false"};
                EXPECT_EQ(expected, StoredList());
                // The typed 150 goes into both resolutions. Embed and PDF count only kSelected as
                // on, but the text flag counts anything but kUnselected: embed kMixed and text
                // kMixed give embed 0 and text 1.
                EXPECT_EQ(
                    (Settings{150.0, 150.0, int16(embed == ITriStateControlData::kSelected ? 1 : 0),
                              int16(pdf == ITriStateControlData::kSelected ? 1 : 0),
                              int16(text != ITriStateControlData::kUnselected ? 1 : 0)}),
                    CurrentSettings());
                // No change is left open, so whatever change the confirmation began was also
                // ended.
                EXPECT_EQ(0, host->GetSession().ApplicationDataBase().OpenChanges());
                EXPECT_REFERENCES_BALANCED(check);
            }
        }
    }
}

TEST_F(SettingsDialogTest, ConfirmingWithoutChangeKeepsTheValuesAndWritesAllThree) {
    Store({"300", "true", "true"});
    sim::Dialog& dialog = OpenDialog();
    // Read after the dialog opens, so the comparison below counts only the confirmation.
    const int32 begun = host->GetSession().ApplicationDataBase().ChangesBegun();
    EXPECT_EQ(0u, dialog.Confirm());
    // Even an unchanged dialog begins exactly one change and writes all three values back as they
    // were.
    EXPECT_EQ(begun + 1, host->GetSession().ApplicationDataBase().ChangesBegun());
    EXPECT_EQ((std::vector<std::string>{"300", "true", "true"}), StoredList());
    EXPECT_EQ((Settings{300.0, 300.0, 1, 1, 1}), CurrentSettings());
}

TEST_F(SettingsDialogTest, ResolutionIsStoredAsTyped) {
    struct Case {
        const char* typed;
        double resolution;
    } cases[] = {{"150", 150.0}, {"96.5", 96.5}, {"abc", 0.0}, {"120dpi", 120.0}, {"", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sim::Dialog& dialog = OpenDialog();
        dialog.Type(kKAV5TOVResolutionWidgetID, PMString(c.typed));
        EXPECT_EQ(0u, dialog.Confirm());
        EXPECT_EQ(c.typed, StoredList()[0]);
        EXPECT_EQ(c.resolution, PreviewResolution);
        EXPECT_EQ(c.resolution, PDFResolution);
    }
}

// The stored text and the field shown later can differ: "150.0" is stored as typed, but reopening
// formats the field from the setting 150.0, which shows as "150".
TEST_F(SettingsDialogTest, ReopeningShowsTheNumberFormattedFromTheSetting) {
    sim::Dialog& first = OpenDialog();
    first.Type(kKAV5TOVResolutionWidgetID, PMString("150.0"));
    first.Confirm();
    EXPECT_EQ("150.0", StoredList()[0]);
    EXPECT_EQ("150", OpenDialog().Text(kKAV5TOVResolutionWidgetID).GetUTF8String());
}

TEST_F(SettingsDialogTest, TextSwitchIsKeptInMemoryOnly) {
    sim::Dialog& dialog = OpenDialog();
    dialog.Click(kKAV5TOVIncludeTextWidgetID, ITriStateControlData::kUnselected);
    dialog.Confirm();
    EXPECT_EQ(0, IncludeTextFlag);
    EXPECT_EQ(ITriStateControlData::kUnselected, OpenDialog().State(kKAV5TOVIncludeTextWidgetID));
    // The stored list stays at its three entries, so the text switch lives only in
    // IncludeTextFlag; the restart below shows nothing about it was written on the way down
    // either.
    EXPECT_EQ(3u, StoredList().size()) << "nothing about the text frames is stored";
    host.Restart();
    EXPECT_EQ(3u, StoredList().size());
}

TEST_F(SettingsDialogTest, CancellingChangesNothing) {
    Store({"72", "true", "false"});
    const Settings before = CurrentSettings();
    sim::Dialog& dialog = OpenDialog();
    dialog.Type(kKAV5TOVResolutionWidgetID, PMString("600"));
    dialog.Click(kKAV5TOVIncludePDFWidgetID, ITriStateControlData::kSelected);
    // Cancelling after an edit and a click must leave both the globals and the stored list
    // untouched.
    dialog.Cancel();
    EXPECT_EQ(before, CurrentSettings());
    EXPECT_EQ((std::vector<std::string>{"72", "true", "false"}), StoredList());
}

// No session, no application-wide object, no preferences on it or no database: the confirmation
// changes nothing and gives every reference back.
TEST_F(SettingsDialogTest, ConfirmingWithoutPreferencesChangesNothing) {
    struct Case {
        const char* operation;
        long call;
    } cases[] = {
        {"GetExecutionContextSession", 1},
        {"ISession::QueryWorkspace", 1},
        {"QueryInterface", 1},  // the preferences on the application-wide object
        {"QueryInterface", 2},  // the object's identity, which gives its database
    };
    // Stored once for all cases; each case expects these three values still there, so no failed
    // confirmation may write.
    Store({"72", "true", "false"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.call));
        sim::Dialog& dialog = OpenDialog();
        dialog.Type(kKAV5TOVResolutionWidgetID, PMString("150"));
        dialog.Click(kKAV5TOVEmbedPreviewWidgetID, ITriStateControlData::kUnselected);
        dialog.Click(kKAV5TOVIncludePDFWidgetID, ITriStateControlData::kSelected);
        dialog.Click(kKAV5TOVIncludeTextWidgetID, ITriStateControlData::kUnselected);
        const Settings before = CurrentSettings();
        const int32 begun = host->GetSession().ApplicationDataBase().ChangesBegun();
        // Resetting before the injection makes the call numbers count from this confirmation, so
        // call 1 is its first call of that operation.
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(c.operation, c.call, hostsdk::FaultMode::kFail);
        ReferenceCheck check;
        EXPECT_EQ(0u, dialog.Confirm());
        hostsdk::ResetFaults();
        EXPECT_EQ(before, CurrentSettings());
        EXPECT_EQ((std::vector<std::string>{"72", "true", "false"}), StoredList());
        EXPECT_EQ(0, host->GetSession().ApplicationDataBase().OpenChanges());
        // ChangesBegun is unchanged, so each of these failures comes before any change begins.
        EXPECT_EQ(begun, host->GetSession().ApplicationDataBase().ChangesBegun());
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// The begin's result is the database's report, not a refusal: the confirmation is stored and
// takes effect, and the bracket is closed.
TEST_F(SettingsDialogTest, ABeginThatReportsAProblemStillStoresTheConfirmation) {
    Store({"72", "true", "false"});
    sim::Dialog& dialog = OpenDialog();
    dialog.Type(kKAV5TOVResolutionWidgetID, PMString("150"));
    dialog.Click(kKAV5TOVEmbedPreviewWidgetID, ITriStateControlData::kUnselected);
    dialog.Click(kKAV5TOVIncludePDFWidgetID, ITriStateControlData::kSelected);
    dialog.Click(kKAV5TOVIncludeTextWidgetID, ITriStateControlData::kUnselected);
    hostsdk::ResetFaults();
    // Only the first BeginChange fails; the test expects the confirmation to go on and store
    // anyway.
    hostsdk::InjectFaultAt("IDataBase::BeginChange", 1, hostsdk::FaultMode::kFail);
    ReferenceCheck check;
    EXPECT_EQ(0u, dialog.Confirm());
    hostsdk::ResetFaults();
    // Embed unclicked gives "false" and PDF clicked gives "true", the same as an unfaulted
    // confirmation would store.
    EXPECT_EQ((std::vector<std::string>{"150", "false", "true"}), StoredList());
    EXPECT_EQ((Settings{150.0, 150.0, 0, 1, 0}), CurrentSettings());
    EXPECT_EQ(0, host->GetSession().ApplicationDataBase().OpenChanges());
    EXPECT_REFERENCES_BALANCED(check);
}

// Whatever host call throws during a confirmation, the bracket is closed and every reference is
// given back.
TEST_F(SettingsDialogTest, ConfirmingClosesTheBracketWhenTheHostThrows) {
    // A first, unfaulted confirmation counts how many host calls a confirmation makes, which sets
    // the range of the sweep below.
    sim::Dialog& probe = OpenDialog();
    hostsdk::ResetFaults();
    probe.Confirm();
    const long calls = hostsdk::HostCallCount();
    ASSERT_GT(calls, 0);
    for (long n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        sim::Dialog& dialog = OpenDialog();
        hostsdk::ResetFaults();
        // Throws at the nth host call, so over the loop every call a confirmation makes throws
        // once.
        hostsdk::InjectFaultAtNthCall(n, hostsdk::FaultMode::kThrow);
        ReferenceCheck check;
        EXPECT_THROW(dialog.Confirm(), HostException);
        hostsdk::ResetFaults();
        EXPECT_EQ(0, host->GetSession().ApplicationDataBase().OpenChanges());
        // The dialog is cancelled before the balance check, so whatever it holds goes back before
        // references are compared.
        dialog.Cancel();
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(SettingsDialogTest, ObserverFollowsTheWidgetsOnlyWhileOpen) {
    sim::Dialog& dialog = OpenDialog();
    hostsdk::ResetFaults();
    dialog.Click(kKAV5TOVEmbedPreviewWidgetID, ITriStateControlData::kUnselected);
    // One click while the dialog is open reaches the observer once.
    EXPECT_EQ(1, hostsdk::HostCallCounts()["CDialogObserver::Update"]);
    dialog.Cancel();
    // The counts are not reset here, so staying at 1 proves a click after Cancel no longer reaches
    // the observer.
    dialog.Click(kKAV5TOVEmbedPreviewWidgetID, ITriStateControlData::kSelected);
    EXPECT_EQ(1, hostsdk::HostCallCounts()["CDialogObserver::Update"]);
}

}  // namespace
