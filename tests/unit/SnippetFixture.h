#pragma once
// A started host with the snippet-runner panel shown and a fresh snippet log, for the tests of
// the sample snippets: documents from JSON, their items by id, and the lines logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/LayoutModel.h"
#include "support/TestHost.h"

class SnippetTest : public ::testing::Test {
protected:
    SnippetTest();
    // The log holds the panel's widgets; it goes before the host does.
    ~SnippetTest() override;

    // Opens the document (format 1) in front.
    sim::Document& Open(const std::string& json);
    // Closes every open document and opens this one: a fault sweep's fresh start for each run.
    sim::Document& OpenAfresh(const std::string& json);
    sim::Document& Front() { return *host->GetSession().FrontDocument(); }
    // The page item of the front document with the id.
    sim::LayoutNode& Item(const std::string& id);
    UIDRef Ref(const std::string& id);
    UIDRef Ref(const sim::LayoutNode& node);
    // The multi-column item of the text frame with the id.
    sim::LayoutNode& Content(const std::string& id);
    // The ids of the frames of the story the text frame with the id shows, in thread order.
    std::string Thread(const std::string& id);
    // The answers the next questions take, in order, in place of any queued before.
    void Answer(const std::vector<int32>& answers);
    // The lines logged since the last call.
    std::vector<std::string> TakeLog();
    // A UID as the log writes it.
    static std::string Hex(UID uid);

    testing_support::TestHost host{testing_support::PlugInSource::kLinkedIn};

private:
    size_t logged_ = 0;
};
