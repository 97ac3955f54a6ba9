// The layout model's changes: each leaves the frame lists, thread answers and spans true.
#include <gtest/gtest.h>

#include "Host.h"
#include "IMultiColumnItem.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"

namespace {

// Story 0 ("0123456789" and its final character) over frames A (span 4) and B; story 1 ("xy")
// in frame C; story 2 (empty) in frame D; story 3, locked, in frame E; a rectangle R.
constexpr const char* kDocument = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "span": 4},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 0},
    {"kind": "text", "id": "C", "bounds": [0, 100, 100, 150], "story": 1},
    {"kind": "text", "id": "D", "bounds": [110, 100, 210, 150], "story": 2},
    {"kind": "text", "id": "E", "bounds": [220, 100, 320, 150], "story": 3},
    {"kind": "rectangle", "id": "R", "bounds": [0, 200, 10, 210]}]}],
  "stories": [{"text": "0123456789"}, {"text": "xy"}, {"text": ""}, {"text": "z", "locked": true}]})";

class LayoutChangesTest : public testing::Test {
protected:
    LayoutChangesTest()
        : document_(host_.GetSession().OpenDocument(testing_support::LayoutFromJSON(kDocument))),
          model_(document_.Model()) {}

    // The item with the id, and its text content.
    sim::LayoutNode& Item(const std::string& id) { return testing_support::ItemWithId(model_, id); }
    sim::LayoutNode& Content(const std::string& id) { return *Item(id).children.front(); }
    // The ids of the story's frames with what each shows, e.g. "A:0+4 B:4+7".
    std::string Thread(const sim::LayoutNode& frame) {
        std::string out;
        for (const sim::LayoutNode* f : frame.story->frames) {
            out += (out.empty() ? "" : " ") + f->parent->id + ":" + std::to_string(f->textStart) +
                   "+" + std::to_string(f->textSpan);
        }
        return out;
    }
    bool IsLast(const std::string& id) {
        InterfacePtr<IMultiColumnItem> item(Content(id).boss, UseDefaultIID());
        return item->IsLastOfThread();
    }

    sim::Host host_{sim::HostOptions{}};
    sim::Document& document_;
    sim::LayoutModel& model_;
};

TEST_F(LayoutChangesTest, AtLoadEveryStoryIsSpreadOverItsFrames) {
    EXPECT_EQ("A:0+4 B:4+7", Thread(Content("A")));
    EXPECT_FALSE(IsLast("A"));
    EXPECT_TRUE(IsLast("B"));
    EXPECT_EQ(4u, model_.Stories().size());
}

TEST_F(LayoutChangesTest, ThreadingMovesTheFramesOfAnEmptyStoryAfterTheFrame) {
    ASSERT_EQ(kSuccess, model_.Thread(Content("A"), Content("D")));
    EXPECT_EQ("A:0+4 D:4+7 B:11+0", Thread(Content("A")));
    EXPECT_EQ(3u, model_.Stories().size()) << "the emptied story goes";
    EXPECT_FALSE(IsLast("A"));
    EXPECT_EQ(Content("A").story, Content("D").children.front()->story);
}

TEST_F(LayoutChangesTest, ThreadingRefusesWhatWouldLoseTextOrBreakALock) {
    const struct {
        const char* first;
        const char* second;
    } refused[] = {{"B", "C"}, {"A", "B"}, {"B", "E"}, {"E", "D"}};
    for (const auto& c : refused) {
        EXPECT_EQ(kFailure, model_.Thread(Content(c.first), Content(c.second)))
            << c.first << " " << c.second;
    }
    EXPECT_EQ("A:0+4 B:4+7", Thread(Content("A")));
    EXPECT_EQ(4u, model_.Stories().size());
}

TEST_F(LayoutChangesTest, MovingTextThenThreadingJoinsTwoStories) {
    ASSERT_EQ(kSuccess, model_.MoveText(*Content("C").story, *Content("B").story));
    ASSERT_EQ(kSuccess, model_.Thread(Content("B"), Content("C")));
    EXPECT_EQ("A:0+4 B:4+9 C:13+0", Thread(Content("A")));
    EXPECT_EQ(u"0123456789xy\r", Content("A").story->units);
}

TEST_F(LayoutChangesTest, UnthreadingLeavesTheTextWithTheFramesBefore) {
    EXPECT_EQ(kFailure, model_.Unthread(Content("B")));
    ASSERT_EQ(kSuccess, model_.Unthread(Content("A")));
    EXPECT_EQ("A:0+11", Thread(Content("A"))) << "the last frame shows the rest";
    EXPECT_EQ("B:0+1", Thread(Content("B")));
    EXPECT_EQ(u"\r", Content("B").story->units);
    EXPECT_TRUE(IsLast("A"));
}

TEST_F(LayoutChangesTest, RemovingAFrameRecomposesItsStoryAndTheLastFrameTakesTheStory) {
    ASSERT_EQ(kSuccess, model_.Remove(Item("A")));
    EXPECT_EQ("B:0+11", Thread(Content("B")));
    const UID storyC = Content("C").story->Uid();
    ASSERT_EQ(kSuccess, model_.Remove(Item("C")));
    EXPECT_EQ(nullptr, model_.Story(storyC));
    EXPECT_EQ(nullptr, document_.GetDataBase().Find(storyC));
    EXPECT_EQ(kFailure, model_.Remove(Content("B"))) << "only page items";
}

TEST_F(LayoutChangesTest, ColumnsShareTheRoomTheInsetLeaves) {
    ASSERT_EQ(kSuccess, model_.SetInset(Item("B"), PMRect(5, 5, 5, 5)));
    ASSERT_EQ(kSuccess, model_.SetColumns(Content("B"), 3));
    const sim::LayoutNode& b = Content("B");
    ASSERT_EQ(3u, b.children.size());
    EXPECT_EQ(PMRect(115, 5, 145, 45), b.children[0]->inner);
    EXPECT_EQ(PMRect(175, 5, 205, 45), b.children[2]->inner);
    // B's seven characters go to its columns as evenly as they divide.
    EXPECT_EQ(3, b.children[0]->textSpan);
    EXPECT_EQ(2, b.children[2]->textSpan);
    EXPECT_EQ(4u, b.story->frameItems.size());
    ASSERT_EQ(kSuccess, model_.SetColumns(Content("B"), 1));
    EXPECT_EQ(PMRect(115, 5, 205, 45), Content("B").children[0]->inner);
    EXPECT_EQ(kFailure, model_.SetColumns(Content("B"), 0));
}

TEST_F(LayoutChangesTest, RefusesInsetsAndWrapModesTheFrameCannotHave) {
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(50, 0, 50, 0)));
    EXPECT_EQ(kFailure, model_.SetInset(Item("A"), PMRect(-1, 0, 0, 0)));
    EXPECT_EQ(kFailure, model_.SetInset(Item("R"), PMRect(1, 1, 1, 1)));
    EXPECT_EQ(PMRect(), Item("A").inset);
    EXPECT_EQ(kSuccess, model_.SetWrap(Item("R"), 6));
    EXPECT_EQ(kFailure, model_.SetWrap(Item("R"), 7));
    EXPECT_EQ(6, Item("R").wrap);
}

TEST_F(LayoutChangesTest, ANewTextFrameShowsANewEmptyStoryOnTheLayersSpread) {
    sim::LayoutNode& spread = *model_.Spreads()[0];
    const PMRect onPasteboard = spread.innerToPasteboard.TransformBounds(PMRect(10, 20, 30, 40));
    sim::LayoutNode* frame = model_.AddTextFrame(spread.layer, onPasteboard);
    ASSERT_TRUE(frame);
    EXPECT_EQ(PMRect(10, 20, 30, 40), frame->inner);
    EXPECT_EQ(&spread, frame->parent);
    EXPECT_EQ("frame-1", frame->id);
    EXPECT_EQ(5u, model_.Stories().size());
    EXPECT_EQ("frame-1", document_.Layout().spreads[0].items.back().id);
    EXPECT_EQ(nullptr, model_.AddTextFrame(spread.Uid(), onPasteboard)) << "no layer";
}

TEST_F(LayoutChangesTest, AnInterfaceHeldOverARemovalAnswersWithoutTheStory) {
    testing_support::ReferenceCheck check;
    {
        InterfacePtr<IMultiColumnItem> held(Content("C").boss, UseDefaultIID());
        ASSERT_EQ(kSuccess, model_.Remove(Item("C")));
        EXPECT_FALSE(held->QueryTextModel());
        EXPECT_FALSE(held->QueryFrameList());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

}  // namespace
