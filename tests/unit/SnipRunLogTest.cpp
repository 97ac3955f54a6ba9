#include <gtest/gtest.h>

#include <string>

#include "SnipRunLog.h"
#include "support/TestHost.h"

using testing_support::PlugInSource;
using testing_support::TestHost;

namespace {

class SnipRunLogTest : public ::testing::Test {
protected:
    SnipRunLogTest() { DeleteSnipRunLog(); }
    // The log holds the panel's widgets; it goes before the host does.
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
