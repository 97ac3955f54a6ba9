// The plug-in's actions: dispatch, the preview-free save, the action states and the shortcut.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FaultInjection.h"
#include "HostException.h"
#include "IResponder.h"
#include "ISignalMgr.h"
#include "MLocaleSetting.h"
#include "common/Settings.h"
#include "shell/ActionComponent.h"
#include "shell/KAV5TOVID.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"
#include "ui/DocumentOperation.h"

using testing_support::PlugInSource;
using testing_support::ReferenceCheck;
using testing_support::TestHost;

namespace {

// The defaulted comparison lets whole sequences of seen signals be compared with EXPECT_EQ.
struct SeenSignal {
    ServiceID service;
    int skipPreviewFlag;
    bool operator==(const SeenSignal&) const = default;
};

// Stands beside the plug-in's responder and notes each save signal with the flag as it was.
class SignalRecorder final : public sim::HostImpl<IResponder> {
public:
    // seen refers to the fixture's vector, which must outlive the recorder's registration.
    SignalRecorder(sim::Boss& boss, std::vector<SeenSignal>& seen, bool throws)
        : HostImpl(boss), seen_(seen), throws_(throws) {}
    ServiceID GetResponderService() override { return 0; }
    void Respond(ISignalMgr* signal) override {
        // The global flag is read while the signal is being handled, so a test sees its value
        // during the save, not after.
        seen_.push_back({signal->GetServiceID(), SkipPreviewFlag});
        // The throw comes after recording, so a throwing responder still leaves its one entry.
        if (throws_) throw HostException("the responder failed");
    }
    void SignalFailed(ISignalMgr*) override {}

private:
    std::vector<SeenSignal>& seen_;
    bool throws_;
};

class ActionComponentTest : public ::testing::Test {
protected:
    // SkipPreviewFlag is global, so it is lowered before each test to start from a known state.
    void SetUp() override {
        SkipPreviewFlag = 0;
        Component();
    }

    sim::Document& OpenDocument() {
        sim::LayoutData layout;
        layout.name = "catalogue.ldoc";
        return host->GetSession().OpenDocument(std::move(layout));
    }
    void RecordSaveSignals(bool throws = false) {
        // Kept in recorder_ so the boss stays alive while it is registered as a provider.
        recorder_ = sim::BossRef(sim::Boss::Create("signal recorder", 0x99));
        recorder_->Add<SignalRecorder>(kResponderIID, seen, throws);
        // Registered only for the before-save and after-save signals, so seen counts save signals
        // alone.
        for (ServiceID service : {sim::kBeforeSaveSignal, sim::kAfterSaveSignal}) {
            host->GetSession().Services().AddProvider(service, recorder_);
        }
    }
    IActionComponent* Component() { return host->UI().Actions().Component(0x193000); }
    void DoAction(ActionID action) { Component()->DoAction(&host->GetSession().Context(), action); }

    // Each test gets its own host with the linked-in plug-in.
    TestHost host{PlugInSource::kLinkedIn};
    std::vector<SeenSignal> seen;

private:
    sim::BossRef recorder_;
};

// Each case gives the alerts, dialogs and save signals one action must cause: 0x193000 one alert,
// 0x193004 one dialog, 0x193005 two save signals, and every other ID, including 0 and all bits
// set, nothing.
TEST_F(ActionComponentTest, DispatchesByActionIDAndIgnoresOthers) {
    struct Case {
        ActionID action;
        size_t alerts;
        size_t dialogs;
        size_t signals;
    } cases[] = {
        {0x193000, 1, 0, 0}, {0x193004, 0, 1, 0}, {0x193005, 0, 0, 2}, {0x193001, 0, 0, 0},
        {0x193003, 0, 0, 0}, {0x193006, 0, 0, 0}, {0, 0, 0, 0},        {0xFFFFFFFF, 0, 0, 0},
    };
    OpenDocument();
    RecordSaveSignals();
    Component();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        host->ShownAlerts().shown.clear();
        seen.clear();
        // Dialog requests accumulate across cases, so a case counts only those added during its
        // action.
        const size_t requestsBefore = host->UI().Dialogs().Requests().size();
        ReferenceCheck check;
        DoAction(c.action);
        EXPECT_EQ(c.dialogs, host->UI().Dialogs().Requests().size() - requestsBefore);
        // Closed before the next case so a dialog left open cannot affect it.
        host->UI().Dialogs().CloseAll();
        EXPECT_EQ(c.alerts, host->ShownAlerts().shown.size());
        EXPECT_EQ(c.signals, seen.size());
        EXPECT_EQ(0, SkipPreviewFlag);
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// The shown alert must carry the exact text stored under the about-box string key.
TEST_F(ActionComponentTest, AboutBoxShowsTheTextBehindItsStringKey) {
    DoAction(0x193000);
    ASSERT_EQ(1u, host->ShownAlerts().shown.size());
    const auto& strings = host->Resources().ui.strings;
    auto text = strings.find("0x193000kKAV5TOVAboutBoxStringKey");
    ASSERT_NE(strings.end(), text);
    EXPECT_EQ(text->second, host->ShownAlerts().shown[0]);
}

TEST_F(ActionComponentTest, SettingsActionAsksForTheViewResourceAndOpensTheDialog) {
    DoAction(0x193004);
    ASSERT_EQ(1u, host->UI().Dialogs().Requests().size());
    const sim::DialogRequest& request = host->UI().Dialogs().Requests()[0];
    EXPECT_EQ(MLocaleSetting::GetLocale(), request.resource.locale);
    EXPECT_EQ(0x193000u, request.resource.plugin);
    EXPECT_EQ(0x56494557, request.resource.type);
    EXPECT_EQ(50, request.resource.id);
    EXPECT_EQ(1, request.resource.localized);
    EXPECT_EQ(IDialog::kMovableModal, request.type);
    EXPECT_EQ(1, request.initialize);
    EXPECT_EQ(1, request.visible);
    EXPECT_EQ(0, request.nested);
    ASSERT_NE(nullptr, host->UI().Dialogs().FrontDialog());
}

// Each iteration clears earlier faults and injects one into a single named host operation; the
// action must then open no dialog and give back every reference it took.
TEST_F(ActionComponentTest, SettingsActionWithoutDialogManagerDoesNothing) {
    for (const char* operation : {"GetExecutionContextSession", "ISession::QueryApplication",
                                  "IDialogMgr::CreateNewDialog"}) {
        SCOPED_TRACE(operation);
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(operation, 1, hostsdk::FaultMode::kFail);
        ReferenceCheck check;
        DoAction(0x193004);
        EXPECT_EQ(nullptr, host->UI().Dialogs().FrontDialog());
        EXPECT_REFERENCES_BALANCED(check);
    }
}

TEST_F(ActionComponentTest, PreviewFreeActionSavesWithTheFlagUpAndLowersIt) {
    OpenDocument();
    RecordSaveSignals();
    ReferenceCheck check;
    DoAction(0x193005);
    const std::vector<SeenSignal> expected = {{sim::kBeforeSaveSignal, 1},
                                              {sim::kAfterSaveSignal, 1}};
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(0, SkipPreviewFlag);
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ActionComponentTest, PreviewFreeActionWithoutDocumentDoesNothing) {
    RecordSaveSignals();
    ReferenceCheck check;
    DoAction(0x193005);
    Component()->DoAction(nullptr, 0x193005);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(0, SkipPreviewFlag);
    EXPECT_REFERENCES_BALANCED(check);
}

// Whatever host call throws, the exception reaches the host, the flag is down and every
// reference is given back.
TEST_F(ActionComponentTest, PreviewFreeActionLowersTheFlagWhenTheSaveThrows) {
    // One clean run gives the number of host calls a save makes, so each of them gets a throw in
    // turn in the loop; the assertion guarantees the loop runs at least once.
    OpenDocument();
    RecordSaveSignals();
    hostsdk::ResetFaults();
    DoAction(0x193005);
    const long calls = hostsdk::HostCallCount();
    ASSERT_GT(calls, 0);
    for (long n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAtNthCall(n, hostsdk::FaultMode::kThrow);
        ReferenceCheck check;
        EXPECT_THROW(DoAction(0x193005), HostException);
        EXPECT_EQ(0, SkipPreviewFlag);
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// The responder throws at the before-save signal, so exactly one signal is seen, with the flag up
// while it ran, and the flag is down once the exception has passed out.
TEST_F(ActionComponentTest, PreviewFreeActionPassesOnWhatAResponderThrows) {
    OpenDocument();
    RecordSaveSignals(/*throws=*/true);
    ReferenceCheck check;
    EXPECT_THROW(DoAction(0x193005), HostException);
    EXPECT_EQ(1u, seen.size());
    EXPECT_EQ(1, seen[0].skipPreviewFlag);
    EXPECT_EQ(0, SkipPreviewFlag);
    EXPECT_REFERENCES_BALANCED(check);
}

// Only the first 0x193005 entry changes, to whether a document is open and enabled; other entries
// keep the given value. In "twice" the first entry becomes 1 while the second keeps 0; in "test
// answers 0" the preview-free entry drops to 0 while 0x193004 keeps its 1.
TEST_F(ActionComponentTest, UpdateSetsTheFirstPreviewFreeEntryByTheDocumentsTest) {
    enum class Doc { kNone, kEnabled, kDisabled };
    struct Case {
        const char* name;
        Doc document;
        std::vector<sim::ActionStateList::Entry> given;
        std::vector<bool16> expected;
    } cases[] = {
        {"enabled document", Doc::kEnabled, {{0x193000, 0}, {0x193005, 0}}, {0, 1}},
        {"twice", Doc::kEnabled, {{0x193005, 0}, {0x193005, 0}, {0x193004, 0}}, {1, 0, 0}},
        {"test answers 0", Doc::kDisabled, {{0x193004, 1}, {0x193005, 1}}, {1, 0}},
        {"no document", Doc::kNone, {{0x193005, 1}, {0x193000, 1}}, {0, 1}},
        {"not in the list", Doc::kNone, {{0x193000, 1}, {0x193004, 0}}, {1, 0}},
        {"empty list", Doc::kEnabled, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case keeps the open document and the shortcut from carrying over
        // between cases.
        TestHost fresh(PlugInSource::kLinkedIn);
        if (c.document != Doc::kNone) {
            sim::LayoutData layout;
            layout.name = "a.ldoc";
            fresh->GetSession()
                .OpenDocument(std::move(layout))
                .SetEnabled(c.document == Doc::kEnabled);
        }
        IActionComponent* component = fresh->UI().Actions().Component(0x193000);
        sim::ActionStateList states(c.given);
        ReferenceCheck check;
        component->UpdateActionStates(&fresh->GetSession().Context(), &states);
        std::vector<bool16> enabled;
        for (const auto& entry : states.Entries()) enabled.push_back(entry.enabled);
        EXPECT_EQ(c.expected, enabled);
        // Updating the states also ensures the shortcut, and it must exist exactly once.
        EXPECT_EQ(1u, fresh->UI().Shortcuts().Shortcuts().size()) << "the shortcut is ensured";
        EXPECT_REFERENCES_BALANCED(check);
    }
}

// Two direct calls plus signal 3599, which on its own adds the shortcut, must still leave a single
// one.
TEST_F(ActionComponentTest, ShortcutIsAddedOnceInTheDefaultContext) {
    ReferenceCheck check;
    EnsurePreviewShortcut();
    EnsurePreviewShortcut();
    host->DeliverSignal(3599);
    const auto& shortcuts = host->UI().Shortcuts().Shortcuts();
    ASSERT_EQ(1u, shortcuts.size());
    EXPECT_EQ(0x193005u, shortcuts[0].action);
    EXPECT_EQ("DefaultContext", shortcuts[0].context);
    EXPECT_EQ("Cmd+Shift+7", sim::DescribeShortcut(shortcuts[0]));
    EXPECT_REFERENCES_BALANCED(check);
}

// A shortcut already set for the action is kept as the user gave it rather than replaced.
TEST_F(ActionComponentTest, ShortcutTheUserGaveIsKept) {
    host->UI().Shortcuts().AddShortcut(0x193005, PMString("DefaultContext"), VirtualKey{'P', 0},
                                       kShortcutCommand);
    EnsurePreviewShortcut();
    ASSERT_EQ(1u, host->UI().Shortcuts().Shortcuts().size());
    EXPECT_EQ("Cmd+P", sim::DescribeShortcut(host->UI().Shortcuts().Shortcuts()[0]));
}

TEST_F(ActionComponentTest, ShortcutSignalAddsTheShortcut) {
    host->DeliverSignal(3599);
    EXPECT_EQ(1u, host->UI().Shortcuts().Shortcuts().size());
}

// With no document the manager reports the entry disabled and nothing is saved; with one it runs
// and both save signals arrive; 0x193003, which the dispatch test shows does nothing, is reported
// unknown.
TEST_F(ActionComponentTest, MenuEntryIsDisabledWithoutDocumentAndRunsWithOne) {
    RecordSaveSignals();
    EXPECT_EQ(sim::ActionManager::Outcome::kDisabled, host->UI().Actions().Invoke(0x193005));
    EXPECT_TRUE(seen.empty());
    OpenDocument();
    EXPECT_EQ(sim::ActionManager::Outcome::kDone, host->UI().Actions().Invoke(0x193005));
    EXPECT_EQ(2u, seen.size());
    EXPECT_EQ(sim::ActionManager::Outcome::kUnknown, host->UI().Actions().Invoke(0x193003));
}

}  // namespace
