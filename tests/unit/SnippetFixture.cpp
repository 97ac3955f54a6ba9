/*
 * Sets up and serves the snippet fixture. The constructor drops any earlier log, shows the panel
 * and logs one line that it then discards, so each test starts with a log already holding the
 * panel's widgets. The helpers open layouts from JSON and find items, frame contents and threads
 * by id. TakeLog keeps an offset into the log text, so each call returns only the whole lines
 * added since the previous call.
 */
#include "SnippetFixture.h"

#include <cstdio>

#include "SnipRunLog.h"
#include "support/LayoutFixture.h"

SnippetTest::SnippetTest() {
    DeleteSnipRunLog();
    host->SnipRunPanel().Show();
    // The log holds the panel's widgets for its life: it is made before a test counts references.
    LogSnippetMessage("log made");
    // Moves the offset past "log made", so a test's first TakeLog returns only its own lines.
    TakeLog();
}

SnippetTest::~SnippetTest() { DeleteSnipRunLog(); }

sim::Document& SnippetTest::Open(const std::string& json) {
    return host->GetSession().OpenDocument(testing_support::LayoutFromJSON(json));
}

sim::Document& SnippetTest::OpenAfresh(const std::string& json) {
    sim::Session& session = host->GetSession();
    while (!session.Documents().empty()) session.CloseDocument(*session.Documents().back());
    return Open(json);
}

sim::LayoutNode& SnippetTest::Item(const std::string& id) {
    return testing_support::ItemWithId(Front().Model(), id);
}

UIDRef SnippetTest::Ref(const std::string& id) { return Ref(Item(id)); }

UIDRef SnippetTest::Ref(const sim::LayoutNode& node) {
    return UIDRef(node.boss->GetDataBase(), node.Uid());
}

sim::LayoutNode& SnippetTest::Content(const std::string& id) { return *Item(id).children.front(); }

std::string SnippetTest::Thread(const std::string& id) {
    std::string ids;
    // Each frame's parent id, in the story's frame order; ids are joined with no separator.
    for (const sim::LayoutNode* frame : Content(id).story->frames) ids += frame->parent->id;
    return ids;
}

void SnippetTest::Answer(const std::vector<int32>& answers) {
    host->SnipRunQuestions().ClearAnswers();
    for (int32 answer : answers) host->SnipRunQuestions().QueueAnswer(answer);
}

std::vector<std::string> SnippetTest::TakeLog() {
    std::vector<std::string> lines;
    if (!TheSnipRunLog) return lines;
    const std::string text = TheSnipRunLog->GetLogText().GetUTF8String();
    // The offset moves only past a found line feed, so a last line without one waits for a later
    // call; "a\nb\n" from offset 0 gives "a" and "b" and leaves the offset at 4.
    for (size_t end; logged_ < text.size() && (end = text.find('\n', logged_)) != std::string::npos;
         logged_ = end + 1) {
        lines.push_back(text.substr(logged_, end - logged_));
    }
    return lines;
}

std::string SnippetTest::Hex(UID uid) {
    char text[16];
    // Lowercase hex with a 0x prefix: 255 becomes "0xff".
    std::snprintf(text, sizeof text, "0x%x", uid);
    return text;
}
