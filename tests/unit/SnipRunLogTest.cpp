#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CountedObject.h"
#include "SnipRunLog.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

class SnipRunLogTest : public ::testing::Test {
protected:
    SnipRunLogTest() { DeleteSnipRunLog(); }
    // A log that holds none of the panel's widgets outlives the host; it goes with the test.
    ~SnipRunLogTest() override { DeleteSnipRunLog(); }
    std::string LogText() const {
        return TheSnipRunLog ? TheSnipRunLog->GetLogText().GetUTF8String() : "(none)";
    }

    TestHost host{PlugInSource::kLinkedIn};
};

TEST_F(SnipRunLogTest, ALineAppendsWithCarriageReturnsMadeLineFeeds) {
    host->SnipRunPanel().Show();
    host->SnipRunPanel().SetText(PMString("earlier\n"));
    host->SnipRunPanel().SetValues(3, 40);
    LogSnippetMessage("a\rb");
    LogSnippetMessage("%d-%s", 7, "x");
    EXPECT_EQ("earlier\na\nb\n7-x\n", LogText());
    // Made from the widget's text, written back once, scrolled from the first value to the second.
    EXPECT_EQ(1, host->SnipRunPanel().TextWrites());
    EXPECT_EQ((std::vector<int32>{3, 40}), host->SnipRunPanel().ValuesSet());
}

TEST_F(SnipRunLogTest, ALongMessageIsCutTo2046Characters) {
    host->SnipRunPanel().Show();
    LogSnippetMessage("%s", std::string(3000, 'q').c_str());
    EXPECT_EQ(std::string(2046, 'q') + "\n", LogText());
}

TEST_F(SnipRunLogTest, WhatTheLogFindsAtItsStartDecidesWhetherItLogs) {
    struct Case {
        const char* name;
        bool shown;
        sim::PanelLayout layout;
        std::string logged;
    };
    const Case cases[] = {
        {"no panel", false, {}, ""},
        {"no text interface", true, {false, true, true}, ""},
        {"no second widget", true, {true, false, true}, "line\n"},
        {"second widget without its interface", true, {true, true, false}, "line\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteSnipRunLog();
        host->SnipRunPanel().Hide();
        if (c.shown) host->SnipRunPanel().Show(c.layout);
        host->SnipRunPanel().SetText(PMString("widget"));
        LogSnippetMessage("line");
        EXPECT_EQ(c.logged, LogText());
    }
}

TEST_F(SnipRunLogTest, APanelThatAppearsAfterTheLogWasMadeStillGetsNothing) {
    LogSnippetMessage("before");
    host->SnipRunPanel().Show();
    LogSnippetMessage("after");
    EXPECT_EQ("", LogText());
    EXPECT_EQ(0, host->SnipRunPanel().TextWrites());
}

// The widgets a log holds are its panel's: once the panel goes, hidden or shown anew, the log
// gives them back and goes too, and the next line makes a log on the panel shown then.
TEST_F(SnipRunLogTest, ALogGoesWithThePanelWhoseWidgetsItHolds) {
    const struct {
        const char* name;
        std::function<void(sim::SnippetRunnerPanel&)> takeAway;
    } cases[] = {
        {"hidden", [](sim::SnippetRunnerPanel& panel) { panel.Hide(); }},
        {"shown anew", [](sim::SnippetRunnerPanel& panel) { panel.Show(); }},
    };
    sim::SnippetRunnerPanel& panel = host->SnipRunPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const hostsdk::ReferenceSnapshot before = hostsdk::TakeReferenceSnapshot();
        panel.Show();
        LogSnippetMessage("first");
        c.takeAway(panel);
        EXPECT_EQ(nullptr, TheSnipRunLog);
        panel.Hide();
        EXPECT_EQ("", hostsdk::DescribeReferenceChanges(before));

        panel.Show();
        panel.SetText(PMString("shown\n"));
        const int32 writes = panel.TextWrites();
        LogSnippetMessage("second");
        EXPECT_EQ("shown\nsecond\n", LogText());
        EXPECT_EQ(writes + 1, panel.TextWrites());
        panel.Hide();
    }
}

// A log kept from a host that stopped would hold widgets of a panel that is gone.
TEST_F(SnipRunLogTest, TheNextHostsPanelGetsALogOfItsOwn) {
    host->SnipRunPanel().Show();
    LogSnippetMessage("first host");
    host.Restart();
    EXPECT_EQ(nullptr, TheSnipRunLog);
    host->SnipRunPanel().Show();
    LogSnippetMessage("second host");
    EXPECT_EQ("second host\n", LogText());
    EXPECT_EQ(1, host->SnipRunPanel().TextWrites());
}

TEST_F(SnipRunLogTest, APanelLeavesALogThatHoldsNoneOfItsWidgets) {
    LogSnippetMessage("no panel yet");
    host->SnipRunPanel().Show();
    host->SnipRunPanel().Hide();
    EXPECT_NE(nullptr, TheSnipRunLog);
}

TEST_F(SnipRunLogTest, DeletingTheLogLetsTheNextMessageMakeANewOne) {
    DeleteSnipRunLog();
    EXPECT_EQ(nullptr, TheSnipRunLog);
    LogSnippetMessage("before");
    DeleteSnipRunLog();
    EXPECT_EQ(nullptr, TheSnipRunLog);
    host->SnipRunPanel().Show();
    LogSnippetMessage("after");
    EXPECT_EQ("after\n", LogText());
}

}  // namespace
