// The layout model's changes: each leaves the frame lists, thread answers and spans true.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Host.h"
#include "IGraphicFrameData.h"
#include "IMultiColumnItem.h"
#include "IOwnedItemStrand.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "document/AnchorNesting.h"
#include "document/DocumentLoader.h"
#include "document/DocumentWriter.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

// Story 0 ("0123456789" and its final character) over frames A (span 4) and B; story 1 ("xy")
// in frame C, anchoring a rectangle K; story 2 (empty) in frame D, anchoring a rectangle L;
// story 3, locked, in frame E; a rectangle R.
constexpr const char* kDocument = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "span": 4},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 0},
    {"kind": "text", "id": "C", "bounds": [0, 100, 100, 150], "story": 1},
    {"kind": "text", "id": "D", "bounds": [110, 100, 210, 150], "story": 2},
    {"kind": "text", "id": "E", "bounds": [220, 100, 320, 150], "story": 3},
    {"kind": "rectangle", "id": "R", "bounds": [0, 200, 10, 210]}]}],
  "stories": [{"text": "0123456789"},
              {"text": "xy", "anchored": [{"kind": "rectangle", "id": "K", "bounds": [1, 1, 2, 2]}]},
              {"text": "", "anchored": [{"kind": "rectangle", "id": "L", "bounds": [3, 3, 4, 4]}]},
              {"text": "z", "locked": true}]})";

// Fixture that opens kDocument in the host's session for each test and turns the model's frames,
// threads and anchors into short strings for the tests to compare.
class LayoutChangesTest : public testing::Test {
protected:
    // Opens the document through host_, then binds model_ to that document's model.
    LayoutChangesTest()
        : document_(host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(kDocument))),
          model_(document_.Model()) {}

    // The item with the id, and its text content.
    sim::LayoutNode& Item(const std::string& id) { return testing_support::ItemWithId(model_, id); }
    // The item's first child is the node that carries the story, the thread position and the
    // columns; callers pass only ids of text frames, which have such a child.
    sim::LayoutNode& Content(const std::string& id) { return *Item(id).children.front(); }
    // The ids of the story's frames with what each shows, e.g. "A:0+4 B:4+7".
    std::string Thread(const sim::LayoutNode& frame) {
        std::string out;
        // Walks the frame list of the story the node shows, in thread order, so any frame of a
        // thread gives the same answer. Each entry is the frame's parent item id, its first unit
        // and its unit count. At load, story 0 holds 11 units, the ten digits and the final
        // character, so A shows 0+4 and B shows the remaining 7 from 4.
        for (const sim::LayoutNode* f : frame.story->frames) {
            out += (out.empty() ? "" : " ") + f->parent->id + ":" + std::to_string(f->textStart) +
                   "+" + std::to_string(f->textSpan);
        }
        return out;
    }
    // The story as a database reference, the form that LinkStory and CanLinkStory take for their
    // source.
    UIDRef StoryRef(const std::string& id) {
        return UIDRef(&document_.GetDataBase(), Content(id).story->Uid());
    }
    bool IsLast(const std::string& id) {
        // Asks the frame's own IMultiColumnItem interface rather than the model, so the tests
        // check what that interface answers after each change.
        InterfacePtr<IMultiColumnItem> item(Content(id).boss, UseDefaultIID());
        return item->IsLastOfThread();
    }
    // The ids of the items anchored in the story the text frame shows, and the story each of
    // their anchors names.
    std::string Anchored(const std::string& id) {
        std::string out;
        // Ids are joined with no separator, so two anchors would read as "KL". Each anchor's
        // IOwnedItem must name the very story whose list holds it, or the entry is marked.
        for (const sim::LayoutNode* anchor : Content(id).story->anchored) {
            InterfacePtr<IOwnedItem> owned(anchor->boss, UseDefaultIID());
            const bool named = owned->GetStoryUID() == Content(id).story->Uid();
            out += anchor->children.front()->id + (named ? "" : "(names another story)");
        }
        return out;
    }

    // Declared before document_ and model_, since members are built in declaration order and the
    // constructor's initializers reach the session through it.
    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
    sim::LayoutModel& model_;
};

TEST_F(LayoutChangesTest, AtLoadEveryStoryIsSpreadOverItsFrames) {
    EXPECT_EQ("A:0+4 B:4+7", Thread(Content("A")));
    EXPECT_FALSE(IsLast("A"));
    EXPECT_TRUE(IsLast("B"));
    // One model story for each of the four stories in the document; none is merged or dropped at
    // load.
    EXPECT_EQ(4u, model_.Stories().size());
}

TEST_F(LayoutChangesTest, ThreadingMovesTheFramesOfAnEmptyStoryAfterTheFrame) {
    // Story 2 is empty, so threading A into D is allowed. D's frame goes right after A and takes
    // the 7 units that A leaves, so B, now third, shows 11+0.
    ASSERT_EQ(kSuccess, model_.Thread(Content("A"), Content("D")));
    EXPECT_EQ("A:0+4 D:4+7 B:11+0", Thread(Content("A")));
    EXPECT_EQ(3u, model_.Stories().size()) << "the emptied story goes";
    EXPECT_EQ("L", Anchored("A")) << "but not what is anchored in it";
    EXPECT_FALSE(IsLast("A"));
    // D's column shows the same story as its frame, so the columns were moved into the joined
    // story as well.
    EXPECT_EQ(Content("A").story, Content("D").children.front()->story);
}

TEST_F(LayoutChangesTest, ThreadingRefusesWhatWouldLoseTextOrBreakALock) {
    const struct {
        const char* first;
        const char* second;
    } refused[] = {{"B", "C"}, {"A", "B"}, {"B", "E"}, {"E", "D"}};
    // The pairs cover a second frame whose story still has text (C, with "xy"), two frames already
    // in one thread (A and B), and locked story 3 on either side; each attempt must fail.
    for (const auto& c : refused) {
        EXPECT_EQ(kFailure, model_.Thread(Content(c.first), Content(c.second)))
            << c.first << " " << c.second;
    }
    // The refusals leave no trace: the thread and the story count are as they were at load.
    EXPECT_EQ("A:0+4 B:4+7", Thread(Content("A")));
    EXPECT_EQ(4u, model_.Stories().size());
}

TEST_F(LayoutChangesTest, MovingTextThenThreadingJoinsTwoStories) {
    // MoveText puts C's story, both its text and its anchors, into B's story and leaves C's story
    // empty, which is what the following Thread needs.
    ASSERT_EQ(kSuccess, model_.MoveText(*Content("C").story, *Content("B").story));
    EXPECT_EQ("K", Anchored("B")) << "the anchored items move with the text";
    EXPECT_EQ("", Anchored("C"));
    ASSERT_EQ(kSuccess, model_.Thread(Content("B"), Content("C")));
    // The story now holds 13 units: the ten digits, "xy" and the final character. A keeps 4, B
    // shows the other 9, and C, threaded last, shows none.
    EXPECT_EQ("A:0+4 B:4+9 C:13+0", Thread(Content("A")));
    EXPECT_EQ(u"0123456789xy\r", Content("A").story->units);
    EXPECT_EQ("K", Anchored("A"));
    // The written description, and not only the model, lists K among story 0's anchored items.
    ASSERT_EQ(1u, document_.Layout().stories[0].anchored.size());
    EXPECT_EQ("K", document_.Layout().stories[0].anchored[0].id);
}

TEST_F(LayoutChangesTest, ALinkedStoryIsACopyOfItsSourceShownByItsFrames) {
    UID link = kInvalidUID;
    // D's story is empty and unlocked. Linking makes D show a copy of A's story, all 11 units in
    // its one frame, and returns the link's UID through the last argument.
    ASSERT_EQ(kSuccess, model_.LinkStory(StoryRef("A"), *Content("D").story, link));
    EXPECT_EQ("D:0+11", Thread(Content("D")));
    EXPECT_EQ(u"0123456789\r", Content("D").story->units);
    ASSERT_TRUE(model_.FindStoryLink(link));
    EXPECT_EQ(Content("D").story->Uid(), model_.FindStoryLink(link)->target);
}

// The model refuses a link its callers would not ask for, and a refused link changes nothing.
TEST_F(LayoutChangesTest, RefusesToLinkStoriesThatCannotBeLinked) {
    UID first = kInvalidUID;
    // The first link makes D's story a copy, and removing C leaves a story that is gone; the cases
    // below need both.
    ASSERT_EQ(kSuccess, model_.LinkStory(StoryRef("A"), *Content("D").story, first));
    // Taken before C is removed, so the cases can still name the removed story.
    const UIDRef removedStory = StoryRef("C");
    sim::StoryModel& removed = *Content("C").story;
    ASSERT_EQ(kSuccess, model_.Remove(Item("C")));
    // The serialized document before any refused attempt; each case must leave it unchanged.
    const std::string before = sim::LayoutDocumentJSON(model_.Description());
    const struct {
        const char* what;
        UIDRef source;
        sim::StoryModel& target;
    } refused[] = {
        {"a story from itself", StoryRef("A"), *Content("A").story},
        {"a locked story", StoryRef("A"), *Content("E").story},
        {"a story that is a copy already", StoryRef("E"), *Content("D").story},
        {"from a page item", UIDRef(&document_.GetDataBase(), Item("R").Uid()),
         *Content("A").story},
        {"from a story that is gone", removedStory, *Content("A").story},
        {"a story that is gone", StoryRef("A"), removed},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case is asked in two ways, through CanLinkStory and through LinkStory, and the two
        // must agree; a failed LinkStory must also leave its out argument at kInvalidUID.
        EXPECT_FALSE(model_.CanLinkStory(c.source, c.target));
        UID link = kInvalidUID;
        EXPECT_EQ(kFailure, model_.LinkStory(c.source, c.target, link));
        EXPECT_EQ(kInvalidUID, link);
        EXPECT_EQ(before, sim::LayoutDocumentJSON(model_.Description()));
        // A's story is the first link's source, yet after each refusal HasStoryLinkTo must still
        // report no link to it.
        EXPECT_FALSE(model_.HasStoryLinkTo(*Content("A").story));
    }
}

TEST_F(LayoutChangesTest, UnthreadingLeavesTheTextWithTheFramesBefore) {
    // B is the last frame of the thread, so there is nothing after it to cut off.
    EXPECT_EQ(kFailure, model_.Unthread(Content("B")));
    // Cutting the thread after A keeps all 11 units with A, which becomes the last frame. B is
    // left showing a new story that holds only the final character.
    ASSERT_EQ(kSuccess, model_.Unthread(Content("A")));
    EXPECT_EQ("A:0+11", Thread(Content("A"))) << "the last frame shows the rest";
    EXPECT_EQ("B:0+1", Thread(Content("B")));
    EXPECT_EQ(u"\r", Content("B").story->units);
    EXPECT_TRUE(IsLast("A"));
}

TEST_F(LayoutChangesTest, RemovingAFrameRecomposesItsStoryAndTheLastFrameTakesTheStory) {
    // Removing A leaves B as the only frame, which now shows the story from 0.
    ASSERT_EQ(kSuccess, model_.Remove(Item("A")));
    EXPECT_EQ("B:0+11", Thread(Content("B")));
    const UID storyC = Content("C").story->Uid();
    // C is the only frame of story 1, so removing C takes the story out of both the model and the
    // database.
    ASSERT_EQ(kSuccess, model_.Remove(Item("C")));
    EXPECT_EQ(nullptr, model_.Story(storyC));
    EXPECT_EQ(nullptr, document_.GetDataBase().Find(storyC));
    // Content("B") is the node under the page item B, not a page item itself, so Remove refuses
    // it.
    EXPECT_EQ(kFailure, model_.Remove(Content("B"))) << "only page items";
}

TEST_F(LayoutChangesTest, ColumnsShareTheRoomTheInsetLeaves) {
    // B spans 110 to 210 across and 0 to 50 down. An inset of 5 on each side leaves 115 to 205 by
    // 5 to 45, which is 90 wide, for the columns.
    ASSERT_EQ(kSuccess, model_.SetInset(Item("B"), PMRect(5, 5, 5, 5)));
    ASSERT_EQ(kSuccess, model_.SetColumns(Content("B"), 3));
    const sim::LayoutNode& b = Content("B");
    ASSERT_EQ(3u, b.children.size());
    // Three columns of 30 each share the 90 with no gap: the first runs from 115 to 145 and the
    // third from 175 to 205.
    EXPECT_EQ(PMRect(115, 5, 145, 45), b.children[0]->inner);
    EXPECT_EQ(PMRect(175, 5, 205, 45), b.children[2]->inner);
    // B's seven characters go to its columns as evenly as they divide.
    EXPECT_EQ(3, b.children[0]->textSpan);
    // 7 = 3 + 2 + 2, so the middle column and the third each get 2.
    EXPECT_EQ(2, b.children[2]->textSpan);
    // Story 0's frame items are its columns in thread order: A's one column and B's three.
    EXPECT_EQ(4u, b.story->frameItems.size());
    ASSERT_EQ(kSuccess, model_.SetColumns(Content("B"), 1));
    EXPECT_EQ(PMRect(115, 5, 205, 45), Content("B").children[0]->inner);
    // Zero columns is refused. The most a document may hold is accepted, and one more is refused,
    // which leaves the count at that most.
    EXPECT_EQ(kFailure, model_.SetColumns(Content("B"), 0));
    EXPECT_EQ(kSuccess, model_.SetColumns(Content("B"), sim::kMostColumns));
    EXPECT_EQ(kFailure, model_.SetColumns(Content("B"), sim::kMostColumns + 1))
        << "no more than a document may hold";
    EXPECT_EQ(static_cast<size_t>(sim::kMostColumns), Content("B").children.size());
}

TEST_F(LayoutChangesTest, RefusesInsetsAndWrapModesTheFrameCannotHave) {
    // A is 100 wide, so left and right insets of 50 each leave it no width and are refused. A
    // negative side, a NaN side and an infinite side are refused too.
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(50, 0, 50, 0)));
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(-1, 0, 0, 0)));
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(0, 0, 0, std::nan(""))));
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(0, HUGE_VAL, 0, 0)));
    // R is a rectangle, not a text frame, and takes no inset.
    EXPECT_EQ(kFailure, model_.SetInset(Item("R"), PMRect(1, 1, 1, 1)));
    // None of the refusals changed A's inset, which is still empty.
    EXPECT_EQ(PMRect(), Item("A").inset);
    // Wrap modes go up to 6; mode 7 is refused and leaves the 6 set just before.
    EXPECT_EQ(kSuccess, model_.SetWrap(Item("R"), 6));
    EXPECT_EQ(kFailure, model_.SetWrap(Item("R"), 7));
    EXPECT_EQ(6, Item("R").wrap);
}

TEST_F(LayoutChangesTest, ANewTextFrameShowsANewEmptyStoryOnTheLayersSpread) {
    sim::LayoutNode& spread = *model_.Spreads()[0];
    // AddTextFrame takes pasteboard coordinates, so the wanted spread bounds are mapped out first.
    // The frame's inner bounds then come back as the spread bounds 10,20 to 30,40.
    const PMRect onPasteboard = spread.innerToPasteboard.TransformBounds(PMRect(10, 20, 30, 40));
    sim::LayoutNode* frame = model_.AddTextFrame(spread.layer, onPasteboard);
    ASSERT_TRUE(frame);
    EXPECT_EQ(PMRect(10, 20, 30, 40), frame->inner);
    EXPECT_EQ(&spread, frame->parent);
    // Every loaded item has an id, and none has the form frame-N, so the new frame gets frame-1.
    EXPECT_EQ("frame-1", frame->id);
    // The new frame brings a fifth story, which is empty, and the written layout lists the frame
    // as the spread's last item.
    EXPECT_EQ(5u, model_.Stories().size());
    EXPECT_EQ("frame-1", document_.Layout().spreads[0].items.back().id);
    // The spread's own UID is not a layer, so no frame is made.
    EXPECT_EQ(nullptr, model_.AddTextFrame(spread.Uid(), onPasteboard)) << "no layer";
}

// A text frame without an id gets the lowest frame-N no item has: at load in document order,
// for a new frame, and again once the item that had it is gone.
TEST(FrameIds, EachTextFrameGetsTheLowestFreeFrameNumber) {
    sim::Host host{sim::HostOptions{}};
    sim::LayoutModel& model = host.GetSession()
                                  .OpenDocument(testing_support::LayoutFromJSON(R"({"format": 1,
      "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
        {"kind": "text", "bounds": [0, 0, 10, 10], "story": 0},
        {"kind": "rectangle", "id": "frame-2", "bounds": [0, 0, 10, 10]},
        {"kind": "text", "bounds": [20, 0, 30, 10], "story": 0},
        {"kind": "text", "bounds": [40, 0, 50, 10], "story": 1}]}],
      "stories": [{"text": "a"}, {"text": "b"}]})"))
                                  .Model();
    sim::LayoutNode& spread = *model.Spreads()[0];
    std::string ids;
    for (const sim::LayoutNode* child : spread.children) ids += child->id + " ";
    // The leading space comes from the spread's first child, whose id is empty. The three unnamed
    // text frames then get frame-1, frame-3 and frame-4 in document order, around the rectangle
    // that already has frame-2.
    EXPECT_EQ(" frame-1 frame-2 frame-3 frame-4 ", ids);
    // Returns the new frame's id. The result is dereferenced, so each call here must succeed.
    const auto newFrame = [&] { return model.AddTextFrame(spread.layer, PMRect(0, 0, 5, 5))->id; };
    // Numbers 1 to 4 are taken, so the first new frame gets frame-5.
    EXPECT_EQ("frame-5", newFrame());
    ASSERT_EQ(kSuccess, model.Remove(testing_support::ItemWithId(model, "frame-3")));
    ASSERT_EQ(kSuccess, model.Remove(testing_support::ItemWithId(model, "frame-2")));
    EXPECT_EQ("frame-2", newFrame()) << "a rectangle's id is freed as well";
    EXPECT_EQ("frame-3", newFrame());
    // Once frame-2 and frame-3 are used again, numbers 1 to 5 are all in use, so the next frame
    // gets frame-6.
    EXPECT_EQ("frame-6", newFrame());
}

// What a document file cannot hold, the model does not make: bounds beyond the farthest
// coordinate (so none infinite or not a number) or inverted.
TEST_F(LayoutChangesTest, NewFramesRefuseBoundsADocumentCannotHold) {
    sim::LayoutNode& spread = *model_.Spreads()[0];
    // Each of these bounds reaches beyond 1e7 in size or position, is infinite or NaN, or has its
    // right edge below its left edge. The last line of the test shows that 1e7 itself is accepted.
    const PMRect refused[] = {
        PMRect(-1e308, 0, 1e308, 10),     PMRect(0, 0, HUGE_VAL, 10),
        PMRect(0, 0, std::nan(""), 10),   PMRect(0, 0, 10, 2e7),
        PMRect(9999995, 0, 10000005, 10), PMRect(10, 0, 0, 10),
    };
    // With the identity matrix, the bounds below are the pasteboard bounds as well.
    ASSERT_EQ(PMMatrix(), spread.innerToPasteboard) << "the first spread lies at the origin";
    for (const PMRect& bounds : refused) {
        SCOPED_TRACE(testing::PrintToString(bounds));
        // Both kinds of item refuse each bound. The story count below shows that a refused text
        // frame makes no story first.
        EXPECT_EQ(nullptr, model_.AddRectangle(spread.layer, bounds));
        EXPECT_EQ(nullptr, model_.AddTextFrame(spread.layer, bounds));
    }
    EXPECT_EQ(4u, model_.Stories().size()) << "no story for a frame that was refused";
    // The spread still has the six items it loaded with.
    EXPECT_EQ(6u, document_.Layout().spreads[0].items.size());
    // Exactly 1e7 from the origin in every direction is within what a document can hold.
    EXPECT_TRUE(model_.AddRectangle(spread.layer, PMRect(-1e7, -1e7, 1e7, 1e7)));
}

TEST_F(LayoutChangesTest, AnInterfaceHeldOverARemovalAnswersWithoutTheStory) {
    // Counts references, so the check after the block can tell whether every interface taken on
    // the removed frame was released.
    testing_support::ReferenceCheck check;
    {
        sim::LayoutNode& frame = Item("C");
        // Interfaces on C's frame and on its content, taken before the removal and held past it.
        InterfacePtr<IMultiColumnItem> held(Content("C").boss, UseDefaultIID());
        InterfacePtr<ITextInset> inset(frame.boss, UseDefaultIID());
        InterfacePtr<IColumnSettings> columns(Content("C").boss, UseDefaultIID());
        ASSERT_EQ(kSuccess, model_.Remove(frame));
        // Held across the removal, the multi-column interface now answers with no text model and
        // no frame list.
        EXPECT_FALSE(held->QueryTextModel());
        EXPECT_FALSE(held->QueryFrameList());
        // A removed frame takes no change.
        inset->SetInsetRect(PMRect(1, 1, 1, 1));
        columns->SetColumnCount(2);
        // The setters leave the removed frame as it was: an empty inset and still one column under
        // its content node.
        EXPECT_EQ(PMRect(), frame.inset);
        EXPECT_EQ(1u, frame.children.front()->children.size());
        EXPECT_EQ(kFailure, model_.SetWrap(frame, 1));
    }
    // The block has ended, so the held interfaces are released, and every reference taken must
    // have been given back.
    EXPECT_REFERENCES_BALANCED(check);
}

// Story 0 ("p") in frame P anchors the text frames Q and X; story 1 ("0123456789") runs through
// R (span 4) and the anchored Q; story 2 ("gh") through G1, inside the group G, and T; story 3
// ("x") is shown by X alone and anchors a rectangle Y.
constexpr const char* kAnchoredFrames = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "P", "bounds": [0, 0, 100, 50], "story": 0},
    {"kind": "text", "id": "R", "bounds": [110, 0, 210, 50], "story": 1, "span": 4},
    {"kind": "group", "id": "G", "items": [
      {"kind": "text", "id": "G1", "bounds": [0, 100, 100, 150], "story": 2, "span": 1}]},
    {"kind": "text", "id": "T", "bounds": [110, 100, 210, 150], "story": 2}]}],
  "stories": [
    {"text": "p", "anchored": [{"kind": "text", "id": "Q", "bounds": [0, 200, 50, 250], "story": 1},
                               {"kind": "text", "id": "X", "bounds": [60, 200, 90, 250], "story": 3}]},
    {"text": "0123456789"},
    {"text": "gh"},
    {"text": "x", "anchored": [{"kind": "rectangle", "id": "Y", "bounds": [0, 0, 1, 1]}]}]})";

// Fixture for removing anchored frames and frames inside groups. It holds only the host, and each
// case opens its own copy of kAnchoredFrames.
class RemovalTest : public testing::Test {
protected:
    sim::LayoutModel& Open() {
        // Closes every open document first, so each call starts from a freshly loaded
        // kAnchoredFrames and the model from an earlier case is gone.
        sim::Session& session = host_.GetSession();
        while (!session.Documents().empty()) session.CloseDocument(*session.Documents().back());
        return session.OpenDocument(testing_support::LayoutFromJSON(kAnchoredFrames)).Model();
    }
    // Every story: its frames with what each shows, and its anchored items in brackets.
    static std::string Stories(const sim::LayoutModel& model) {
        // Stories are joined by "; " in model order. Each frame gives its item id, first unit and
        // unit count, followed by the anchored items' ids with no separator. P's story therefore
        // reads "P:0+2 [QX]": "p" plus the final character, anchoring Q and X.
        std::string out;
        for (const sim::StoryModel* story : model.Stories()) {
            if (!out.empty()) out += "; ";
            for (const sim::LayoutNode* frame : story->frames) {
                out += frame->parent->id + ":" + std::to_string(frame->textStart) + "+" +
                       std::to_string(frame->textSpan) + " ";
            }
            out += "[";
            for (const sim::LayoutNode* anchor : story->anchored) {
                // An anchor that has no child is shown by that marker instead of being read past
                // its end.
                out += anchor->children.empty() ? "(an empty anchor)" : anchor->children[0]->id;
            }
            out += "]";
        }
        return out;
    }
    // Every frame the stories' frame lists give, asked for its story as the snippets ask.
    static void ReadEveryFrameList(const sim::LayoutModel& model) {
        // Goes through each story's IFrameList interface rather than the model's lists. Every
        // frame that interface gives must exist and must name the story it came from.
        for (const sim::StoryModel* story : model.Stories()) {
            InterfacePtr<IFrameList> frames(story->boss, UseDefaultIID());
            for (int32 i = 0; i < frames->GetFrameCount(); ++i) {
                InterfacePtr<IFrameItem> frame(frames->QueryNthFrame(i));
                // An ASSERT here ends only this helper, not the calling test.
                ASSERT_TRUE(frame) << i;
                EXPECT_EQ(story->Uid(), frame->GetStoryUID());
            }
        }
    }

    sim::Host host_{sim::HostOptions{}};
};

TEST_F(RemovalTest, AFrameRemovedByAnyRoadLeavesItsStoryAndAStoryNoFrameShowsGoes) {
    // At load, R shows 4 of story 1's 11 units and the anchored Q shows the other 7; G1 and T
    // split "gh" plus its final character as 1 and 2.
    EXPECT_EQ("P:0+2 [QX]; R:0+4 Q:4+7 []; G1:0+1 T:1+2 []; X:0+2 [Y]", Stories(Open()));
    const struct {
        const char* removed;
        const char* left;
    } cases[] = {
        // Story 0 goes, and with it Q and X; story 3, which X alone showed, goes with Y.
        {"P", "R:0+11 []; G1:0+1 T:1+2 []"},
        // An anchored frame goes with its anchor.
        {"Q", "P:0+2 [X]; R:0+11 []; G1:0+1 T:1+2 []; X:0+2 [Y]"},
        {"X", "P:0+2 [Q]; R:0+4 Q:4+7 []; G1:0+1 T:1+2 []"},
        {"R", "P:0+2 [QX]; Q:0+11 []; G1:0+1 T:1+2 []; X:0+2 [Y]"},
        // A frame inside a removed group.
        {"G", "P:0+2 [QX]; R:0+4 Q:4+7 []; T:0+3 []; X:0+2 [Y]"},
        {"T", "P:0+2 [QX]; R:0+4 Q:4+7 []; G1:0+3 []; X:0+2 [Y]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        // Each case opens its own fresh copy, so a removal never sees an earlier case's changes.
        sim::LayoutModel& model = Open();
        ASSERT_EQ(kSuccess, model.Remove(testing_support::ItemWithId(model, c.removed)));
        EXPECT_EQ(c.left, Stories(model));
        // Also reads the frame lists through the interfaces, so a removed frame left in one of
        // them would show up.
        ReadEveryFrameList(model);
        // What is written loads again as the same document.
        const std::string written = sim::LayoutDocumentJSON(model.Description());
        const testing_support::TemporaryFolder folder;
        const sim::LayoutData reloaded =
            sim::LoadLayoutDocument(testing_support::WriteDocumentFile(folder, written));
        EXPECT_EQ(written, sim::LayoutDocumentJSON(reloaded));
    }
}

// Story 0 (empty) in P anchors Q, which shows story 1 ("q"); story 1 anchors the group G holding
// R, which shows story 2 (empty), whose thread starts at S.
constexpr const char* kAnchoredInTurn = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "P", "bounds": [0, 0, 100, 50], "story": 0},
    {"kind": "text", "id": "S", "bounds": [110, 0, 210, 50], "story": 2}]}],
  "stories": [
    {"text": "", "anchored": [{"kind": "text", "id": "Q", "bounds": [0, 100, 50, 150], "story": 1}]},
    {"text": "q", "anchored": [{"kind": "group", "id": "G", "items": [
      {"kind": "text", "id": "R", "bounds": [60, 100, 90, 150], "story": 2}]}]},
    {"text": ""}]})";

// Stories 0 to 100, each shown by the frame Ck anchored in the next, the last by C100 on the
// spread, so that story 0 lies 100 levels deep; story 101 (empty) in Z anchors W, which shows
// story 102.
std::string DeepestChainAndAnAnchoringStory() {
    // last is the deepest story's index. Story k anchors frame Ck-1, which shows story k-1, so
    // story 0 ends last levels down, while story last is shown by a frame on the spread.
    const int last = sim::kMostNestedAnchors;
    std::string stories;
    for (int k = 0; k <= last; ++k) {
        // Every story holds "c", and story 0 anchors nothing. Each entry ends with ", " so that
        // the two stories appended after the loop continue the list.
        stories += R"({"text": "c", "anchored": [)";
        if (k > 0) {
            stories += R"({"kind": "text", "id": "C)" + std::to_string(k - 1) +
                       R"(", "bounds": [0, 0, 9, 9], "story": )" + std::to_string(k - 1) + "}";
        }
        stories += "]}, ";
    }
    const std::string deepest = std::to_string(last);
    // Z shows story last + 1, the empty story that anchors W, and W shows story last + 2, which
    // holds "y".
    return R"({"format": 1, "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
        {"kind": "text", "id": "C)" +
           deepest + R"(", "bounds": [0, 0, 9, 9], "story": )" + deepest + R"(},
        {"kind": "text", "id": "Z", "bounds": [20, 0, 29, 9], "story": )" +
           std::to_string(last + 1) + R"(}]}], "stories": [)" + stories +
           R"({"text": "", "anchored": [{"kind": "text", "id": "W", "bounds": [0, 0, 9, 9], "story": )" +
           std::to_string(last + 2) + R"(}]}, {"text": "y"}]})";
}

// A change that would make a story show itself among its anchored items, directly or through
// other stories, or nest anchored frames deeper than a document may, is refused and changes
// nothing.
TEST(AnchorNesting, ChangesThatWouldNestAnchoredFramesInACycleOrTooDeepAreRefused) {
    using Model = sim::LayoutModel;
    const auto content = [](Model& model, const char* id) -> sim::LayoutNode& {
        return *testing_support::ItemWithId(model, id).children.front();
    };
    const auto story = [&](Model& model, const char* id) -> sim::StoryModel& {
        return *content(model, id).story;
    };
    const struct {
        const char* what;
        std::string document;
        std::function<ErrorCode(Model&)> change;
    } refused[] = {
        {"P's story, emptied, takes Q into Q's story", kAnchoredInTurn,
         [&](Model& m) { return m.Thread(content(m, "Q"), content(m, "P")); }},
        {"R threads into the story it is anchored in", kAnchoredInTurn,
         [&](Model& m) { return m.Thread(content(m, "Q"), content(m, "R")); }},
        {"S and R thread into the story that anchors Q", kAnchoredInTurn,
         [&](Model& m) { return m.Thread(content(m, "P"), content(m, "S")); }},
        {"P's story, emptied, takes Q into R's story", kAnchoredInTurn,
         [&](Model& m) { return m.Thread(content(m, "S"), content(m, "P")); }},
        {"Q moves into its own story", kAnchoredInTurn,
         [&](Model& m) { return m.MoveText(story(m, "P"), story(m, "Q")); }},
        {"Q moves into R's story", kAnchoredInTurn,
         [&](Model& m) { return m.MoveText(story(m, "P"), story(m, "S")); }},
        {"G moves into R's story", kAnchoredInTurn,
         [&](Model& m) { return m.MoveText(story(m, "Q"), story(m, "S")); }},
        {"W moves 101 levels deep", DeepestChainAndAnAnchoringStory(),
         [&](Model& m) { return m.MoveText(story(m, "Z"), story(m, "C0")); }},
        {"Z's story, emptied, takes W 101 levels deep", DeepestChainAndAnAnchoringStory(),
         [&](Model& m) { return m.Thread(content(m, "C0"), content(m, "Z")); }},
    };
    sim::Host host{sim::HostOptions{}};
    sim::Session& session = host.GetSession();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case opens its own document, keeps its serialized form, expects the change to fail
        // and the form to be unchanged, then closes the document so the next case starts alone.
        sim::LayoutModel& model =
            session.OpenDocument(testing_support::LayoutFromJSON(c.document)).Model();
        const std::string before = sim::LayoutDocumentJSON(model.Description());
        EXPECT_EQ(kFailure, c.change(model));
        EXPECT_EQ(before, sim::LayoutDocumentJSON(model.Description()));
        // The document just opened is the session's last, so this closes that document and no
        // other.
        session.CloseDocument(*session.Documents().back());
    }
    // One level less is as deep as a document may nest.
    sim::LayoutModel& model =
        session.OpenDocument(testing_support::LayoutFromJSON(DeepestChainAndAnAnchoringStory()))
            .Model();
    // C1's story lies one level above story 0. W, carried in with Z's emptied story, therefore
    // lands exactly at the deepest level allowed, and the thread succeeds.
    EXPECT_EQ(kSuccess, model.Thread(content(model, "C1"), content(model, "Z")));
    // W's anchor is now the last anchored item of C1's story.
    EXPECT_EQ("W", story(model, "C1").anchored.back()->children.front()->id);
}

// A frame whose capacity would end inside a surrogate pair takes one unit less, and columns
// divide likewise, so no frame or column starts on a lone low surrogate.
TEST(Recomposition, NoFrameOrColumnEndsInsideASurrogatePair) {
    struct Frame {
        int span;  // -1: the rest
        int columns;
    };
    // Units are counted in UTF-16. The first text is "a", one surrogate pair and "b", plus the
    // final character: 5 units. A span of 2 would end after the pair's high surrogate, so the
    // first frame takes 1 and the second takes 4 from 1, while a span of 3 ends just after the
    // pair and stands. With two pairs over three columns and a span of 4, the second column's
    // share would split the second pair, so it takes 0 and the third column takes 2.
    const struct {
        const char* text;  // as JSON writes it
        std::vector<Frame> frames;
        const char* columns;  // start+span of each frame item
    } cases[] = {
        {"a\\ud83d\\ude00b", {{2, 1}, {-1, 1}}, "0+1 1+4"},
        {"a\\ud83d\\ude00b", {{3, 1}, {-1, 1}}, "0+3 3+2"},
        {"\\ud83d\\ude00", {{1, 1}, {-1, 1}}, "0+0 0+3"},
        {"a\\ud83d\\ude00", {{-1, 2}}, "0+1 1+3"},
        {"\\ud83d\\ude00\\ud83d\\ude00", {{4, 3}, {-1, 1}}, "0+2 2+0 2+2 4+1"},
        {"ab", {{1, 2}, {-1, 1}}, "0+1 1+0 1+2"},
    };
    sim::Host host{sim::HostOptions{}};
    for (const auto& c : cases) {
        std::string items;
        // Builds the spread's items from the case: every frame shows story 0 at the same bounds,
        // with a span only when the case gives one.
        for (const Frame& frame : c.frames) {
            items += std::string(items.empty() ? "" : ",") +
                     R"({"kind": "text", "bounds": [0, 0, 10, 10], "story": 0, "columns": )" +
                     std::to_string(frame.columns) +
                     (frame.span < 0 ? "" : ", \"span\": " + std::to_string(frame.span)) + "}";
        }
        sim::Document& document = host.GetSession().OpenDocument(
            testing_support::LayoutFromJSON(R"({"format": 1, "spreads": [{"items": [)" + items +
                                            R"(]}], "stories": [{"text": ")" + c.text + R"("}]})"));
        std::string columns;
        // The frame items are the columns in thread order across all frames, so one string covers
        // the whole thread.
        for (const sim::LayoutNode* column : document.Model().Stories()[0]->frameItems) {
            columns += std::string(columns.empty() ? "" : " ") + std::to_string(column->textStart) +
                       "+" + std::to_string(column->textSpan);
        }
        EXPECT_EQ(c.columns, columns) << c.text;
    }
}

}  // namespace
