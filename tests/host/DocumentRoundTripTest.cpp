// What the sample snippets change in a document (ids, threads, locked stories, insets, wrap),
// read from the document format and written back by the loader's inverse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "Host.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::TemporaryFolder;
using testing_support::WriteDocumentFile;

std::string LoadError(const std::string& json) {
    const TemporaryFolder folder;
    const std::string path = WriteDocumentFile(folder, json);
    try {
        sim::LoadLayoutDocument(path);
    } catch (const sim::DocumentError& e) {
        return std::string(e.what()).substr(path.size());
    }
    return "(no error)";
}

// Two text frames "a" and "b" of story 0, then the given members of story 0.
std::string TwoFrames(const std::string& storyMembers, const std::string& frameMembers = "") {
    return R"({"format": 1, "spreads": [{"pages": [{"width": 100, "height": 100}], "items": [
        {"kind": "text", "id": "a", "bounds": [0, 0, 50, 50], "story": 0)" +
           frameMembers + R"(},
        {"kind": "text", "id": "b", "bounds": [50, 0, 100, 50], "story": 0}]}],
        "stories": [{"text": "abc")" +
           storyMembers + "}]}";
}

TEST(DocumentRoundTrip, RefusesBadValuesOfTheChangeableFields) {
    const struct {
        std::string json;
        std::string expected;
    } cases[] = {
        {TwoFrames(R"(, "thread": ["b", "x"])"),
         ": stories[0].thread[1] names no text frame of this story (\"x\")"},
        {TwoFrames(R"(, "thread": ["b", "b"])"),
         ": stories[0].thread[1] names a frame twice (\"b\")"},
        {TwoFrames(R"(, "thread": ["b"])"),
         ": stories[0].thread must name every frame of the story (2)"},
        {TwoFrames(R"(, "thread": "b")"), ": stories[0].thread must be a list"},
        {TwoFrames(R"(, "locked": 1)"), ": stories[0].locked must be true or false"},
        {TwoFrames("", R"(, "inset": [1, 2, 3])"),
         ": spreads[0].items[0].inset must be four numbers"},
        {TwoFrames("", R"(, "inset": [1, -2, 3, 4])"),
         ": spreads[0].items[0].inset must be four numbers of at least 0"},
        {TwoFrames("", R"(, "wrap": 7)"),
         ": spreads[0].items[0].wrap must be a text-wrap mode from 0 to 6"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "rectangle", "id": "r", "bounds": [0, 0, 1, 1]},
            {"kind": "group", "id": "r", "items": []}]}]})",
         ": spreads[0].items[1].id is used twice (\"r\")"},
        {R"({"format": 1, "spreads": [{"items": [{"kind": "rectangle", "id": "", "bounds": [0, 0, 1, 1]}]}]})",
         ": spreads[0].items[0].id must not be empty"},
        {R"({"format": 1, "spreads": [{"items": [
            {"kind": "text", "id": "a", "bounds": [0, 0, 1, 1], "story": 0},
            {"kind": "text", "bounds": [0, 0, 1, 1], "story": 0}]}], "stories": [{"thread": ["a"]}]})",
         ": spreads[0].items[1] needs an id: its story names its thread"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, LoadError(c.json)) << c.json;
}

class DocumentRoundTripTest : public testing::Test {
protected:
    sim::Document& Open(const std::string& json) {
        return host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(json));
    }
    // The document written and read back.
    sim::LayoutData Reloaded(sim::Document& document) {
        const TemporaryFolder folder;
        return sim::LoadLayoutDocument(
            WriteDocumentFile(folder, sim::LayoutDocumentJSON(document.Layout())));
    }

    sim::Host host_{sim::HostOptions{}};
};

TEST_F(DocumentRoundTripTest, AStoryThreadsItsFramesInTheOrderItNames) {
    sim::Document& document =
        Open(TwoFrames(R"(, "thread": ["b", "a"], "locked": true)", R"(, "span": 2)"));
    sim::LayoutModel& model = document.Model();
    const sim::StoryModel& story = *model.Stories()[0];
    ASSERT_EQ(2u, story.frames.size());
    EXPECT_EQ("b", story.frames[0]->parent->id);
    EXPECT_TRUE(story.locked);
    // "b" shows the rest of the story from 0, "a" (span 2) what is left: nothing.
    EXPECT_EQ(0, story.frames[0]->textStart);
    EXPECT_EQ(4, story.frames[0]->textSpan);
    EXPECT_EQ(0, story.frames[1]->textSpan);
}

TEST_F(DocumentRoundTripTest, WhatIsWrittenLoadsAgainAsTheSameLayout) {
    const TemporaryFolder links;
    sim::Document& document = Open(R"({"format": 1, "name": "round.ldoc",
      "metadata": {"properties": [{"ns": "http://purl.org/dc/elements/1.1/", "path": "title",
                                   "type": "lang-alt", "value": "T"}]},
      "spreads": [{"pages": [{"width": 100, "height": 200}, {"width": 80, "height": 90, "inner": [1, 2, 3, 4]}],
        "items": [
          {"kind": "image", "bounds": [1, 2, 30, 40], "links": [{"path": "/x/a.tif", "name": "A"}]},
          {"kind": "text", "bounds": [10, 10, 90, 90], "story": 0, "columns": 2, "span": 3,
           "inset": [1, 2, 3, 4], "wrap": 6},
          {"kind": "group", "id": "g", "wrap": 2, "items": [{"kind": "rectangle", "bounds": [0, 0, 5, 5]}]},
          {"kind": "text", "bounds": [110, 10, 150, 50], "story": 0}]}],
      "masters": [{"pages": [{"width": 100, "height": 200}], "items": [
          {"kind": "text", "id": "m", "bounds": [0, 0, 10, 10], "story": 1}]}],
      "stories": [{"text": "abcdef\u00e9", "anchored": [{"kind": "rectangle", "bounds": [1, 1, 2, 2]}]},
                  {"text": "", "locked": true}]})");
    const std::string written = sim::LayoutDocumentJSON(document.Layout());
    const sim::LayoutData reloaded = Reloaded(document);
    EXPECT_EQ(written, sim::LayoutDocumentJSON(reloaded));
    // Every text frame got an id, so the thread can name its frames; a span is what a frame can
    // hold, and a frame that takes the rest of its story has none.
    ASSERT_EQ(2u, reloaded.stories[0].thread.size());
    EXPECT_EQ("frame-1", reloaded.stories[0].thread[0]);
    EXPECT_EQ(3, reloaded.spreads[0].items[1].span);
    EXPECT_EQ(-1, reloaded.spreads[0].items[3].span);
    EXPECT_EQ((sim::Bounds{1, 2, 3, 4}), reloaded.spreads[0].items[1].inset);
    EXPECT_EQ(6, reloaded.spreads[0].items[1].wrap);
    EXPECT_EQ(2, reloaded.spreads[0].items[2].wrap) << "a group's wrap mode";
    EXPECT_EQ("/x/a.tif", reloaded.spreads[0].items[0].links[0].path);
    EXPECT_EQ((sim::Bounds{1, 2, 3, 4}), reloaded.spreads[0].pages[1].inner);
    EXPECT_TRUE(reloaded.stories[1].locked);
    EXPECT_EQ("T", reloaded.metadata.properties[0].values[0]);
}

// A story over A, B and C, which can hold three characters each, and D, which takes the rest.
constexpr const char* kThreadOfFour = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 50, 50], "story": 0, "span": 3},
    {"kind": "text", "id": "B", "bounds": [60, 0, 110, 50], "story": 0, "span": 3},
    {"kind": "text", "id": "C", "bounds": [0, 60, 50, 110], "story": 0, "span": 3},
    {"kind": "text", "id": "D", "bounds": [60, 60, 110, 110], "story": 0}]}],
  "stories": [{"text": "abcdefghijkl"}]})";

// What each frame of each story shows.
std::string Composed(const sim::LayoutModel& model) {
    std::string out;
    for (const sim::StoryModel* story : model.Stories()) {
        for (const sim::LayoutNode* frame : story->frames) {
            out += frame->parent->id + ":" + std::to_string(frame->textStart) + "+" +
                   std::to_string(frame->textSpan) + " ";
        }
        out += "; ";
    }
    return out;
}

// What the document file holds is what the model holds: the same changes give the same document
// whether or not it was written and loaded in between.
TEST_F(DocumentRoundTripTest, TheSameChangesGiveTheSameDocumentWithOrWithoutAReload) {
    // A new frame to the right of B, threaded after it, as "Create and link text frame" makes it.
    const auto createAndLinkAfterB = [](sim::LayoutModel& model) {
        sim::LayoutNode& b = testing_support::ItemWithId(model, "B");
        const sim::LayoutNode& spread = *model.Spreads()[0];
        const PMRect box(b.inner.Left() + 60, b.inner.Top(), b.inner.Right() + 60,
                         b.inner.Bottom());
        sim::LayoutNode* made =
            model.AddTextFrame(spread.layer, spread.innerToPasteboard.TransformBounds(box));
        ASSERT_TRUE(made);
        ASSERT_EQ(kSuccess, model.Thread(*sim::TextContentOf(b), *sim::TextContentOf(*made)));
    };
    for (const char* deleted : {"frame-1", "A", "C", "D"}) {
        SCOPED_TRACE(deleted);
        sim::Document& session = Open(kThreadOfFour);
        createAndLinkAfterB(session.Model());
        sim::Document& reopened = host_.GetSession().OpenDocument(Reloaded(session));
        EXPECT_EQ(Composed(session.Model()), Composed(reopened.Model()));
        for (sim::Document* document : {&session, &reopened}) {
            sim::LayoutModel& model = document->Model();
            ASSERT_EQ(kSuccess, model.Remove(testing_support::ItemWithId(model, deleted)));
        }
        EXPECT_EQ(Composed(session.Model()), Composed(reopened.Model()));
        EXPECT_EQ(sim::LayoutDocumentJSON(session.Layout()),
                  sim::LayoutDocumentJSON(reopened.Layout()));
    }
}

// Story 0 runs through A on the first spread and B on the second and anchors the rectangle K;
// story 1 is shown by C on the second spread.
constexpr const char* kAnchoredOverTwoSpreads = R"({"format": 1,
  "spreads": [
    {"pages": [{"width": 100, "height": 100}], "items": [
      {"kind": "text", "id": "A", "bounds": [0, 0, 50, 50], "story": 0, "span": 1}]},
    {"pages": [{"width": 100, "height": 100}], "items": [
      {"kind": "text", "id": "B", "bounds": [0, 0, 50, 50], "story": 0},
      {"kind": "text", "id": "C", "bounds": [60, 0, 90, 50], "story": 1}]}],
  "stories": [{"text": "ab", "anchored": [{"kind": "rectangle", "id": "K", "bounds": [10, 10, 20, 20]}]},
              {"text": "cd"}]})";

// An anchored item lies in the spread of its story's first frame, in the session as after a
// reload, when that frame goes or the item moves to another story.
TEST_F(DocumentRoundTripTest, AnAnchoredItemLiesWhereAReloadPutsIt) {
    const struct {
        const char* change;
        std::function<void(sim::LayoutModel&)> apply;
    } cases[] = {
        {"the first frame goes",
         [](sim::LayoutModel& model) {
             ASSERT_EQ(kSuccess, model.Remove(testing_support::ItemWithId(model, "A")));
         }},
        {"the text moves",
         [](sim::LayoutModel& model) {
             ASSERT_EQ(kSuccess, model.MoveText(*model.Stories()[0], *model.Stories()[1]));
         }},
    };
    // Where K lies on the pasteboard, and on which page.
    const auto place = [](sim::LayoutModel& model) {
        const sim::LayoutNode& k = testing_support::ItemWithId(model, "K");
        const PMRect box = k.innerToPasteboard.TransformBounds(k.inner);
        const auto page =
            std::find(model.Pages().begin(), model.Pages().end(), model.OwningPage(k));
        return std::to_string(box.Left()) + " " + std::to_string(box.Top()) + " " +
               std::to_string(box.Right()) + " " + std::to_string(box.Bottom()) + " page " +
               std::to_string(page - model.Pages().begin());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        sim::Document& session = Open(kAnchoredOverTwoSpreads);
        c.apply(session.Model());
        sim::Document& reopened = host_.GetSession().OpenDocument(Reloaded(session));
        EXPECT_EQ(place(reopened.Model()), place(session.Model()));
        EXPECT_THAT(place(session.Model()), testing::EndsWith("page 1"));
    }
}

TEST_F(DocumentRoundTripTest, AChangedLayoutIsWrittenAsItNowStands) {
    sim::Document& document = Open(TwoFrames("", R"(, "span": 2)"));
    sim::LayoutModel& model = document.Model();
    sim::LayoutNode& first = *model.Stories()[0]->frames[0];
    ASSERT_EQ(kSuccess, model.Unthread(first));
    ASSERT_EQ(kSuccess, model.SetColumns(first, 3));
    const sim::LayoutData reloaded = Reloaded(document);
    ASSERT_EQ(2u, reloaded.stories.size());
    EXPECT_EQ(u"abc", reloaded.stories[0].text);
    EXPECT_EQ(u"", reloaded.stories[1].text);
    EXPECT_EQ(0, reloaded.spreads[0].items[0].story);
    EXPECT_EQ(3, reloaded.spreads[0].items[0].columns);
    EXPECT_EQ(1, reloaded.spreads[0].items[1].story);
    EXPECT_TRUE(reloaded.stories[0].thread.empty());
}

}  // namespace
