// The text-frame snippet's make-up reports and the names of the classes they log.
#include <gtest/gtest.h>

#include <utility>

#include "FaultInjection.h"
#include "SnippetFixture.h"
#include "snippets/BossClassNames.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"

namespace {

using Lines = std::vector<std::string>;

// A two-column frame T showing "abcdef"; story 1 threaded through A, B and C; an empty frame E;
// a rectangle R.
constexpr const char* kDocument =
    R"({"format": 1, "spreads": [{"pages": [{"width": 600, "height": 400}],
  "items": [
    {"kind": "text", "id": "T", "bounds": [0, 0, 100, 50], "story": 0, "columns": 2},
    {"kind": "text", "id": "A", "bounds": [0, 100, 100, 150], "story": 1, "span": 3},
    {"kind": "text", "id": "B", "bounds": [110, 100, 210, 150], "story": 1, "span": 3},
    {"kind": "text", "id": "C", "bounds": [220, 100, 320, 150], "story": 1},
    {"kind": "text", "id": "E", "bounds": [0, 200, 100, 250], "story": 2},
    {"kind": "rectangle", "id": "R", "bounds": [0, 300, 10, 310]}]}],
  "stories": [{"text": "abcdef"}, {"text": "0123456"}, {"text": ""}]})";

// Each test opens kDocument afresh and owns a snippet instance and a reference check to end with.
class TextFrameMakeUpTest : public SnippetTest {
protected:
    TextFrameMakeUpTest() { Open(kDocument); }
    // Prints the UID of the story held by the item's content in the same Hex form the expected log
    // lines use.
    std::string StoryUID(const std::string& id) { return Hex(Content(id).story->Uid()); }

    SnpManipulateTextFrame frame;
    // EXPECT_REFERENCES_BALANCED reads this at the end of each test, so references the snippet
    // takes must all be released by then.
    testing_support::ReferenceCheck check;
};

// Class IDs without a known name come out as lower-case hexadecimal. The second round shows a
// repeated lookup gives the same text.
TEST(BossClassNamesTest, KnownClassesByNameAndOthersInLowerCaseHexadecimal) {
    const struct {
        ClassID classID;
        const char* name;
    } cases[] = {{0x201, "kTextStoryBoss"},
                 {0x263, "kMultiColumnItemBoss"},
                 {0x227, "kFrameItemBoss"},
                 {0x6201, "kSplineItemBoss"},
                 {0xB320, "kTOPSplineItemBoss"},
                 {0xB318, "kTOPFrameItemBoss"},
                 {0x262, "kInlineBoss"},
                 {0x1234, "0x1234"},
                 {0xCA12, "0xca12"}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) EXPECT_EQ(PMString(c.name), GetBossClassName(c.classID));
    }
}

// The report has five parts in order. First the frame line, then a line giving both the column
// setting and the count of column frames, then a header. One line follows for each column frame by
// index, and the story line comes last.
TEST_F(TextFrameMakeUpTest, ATwoColumnFrameShowsItsColumnsAndItsStory) {
    EXPECT_EQ(kSuccess, frame.InspectTextFrame(Ref("T")));
    const sim::LayoutNode& content = Content("T");
    const Lines expected = {
        "graphicFrameUID=" + Hex(Item("T").Uid()) + ", graphicFrameClass=kSplineItemBoss",
        "multiColumnItemUID=" + Hex(content.Uid()) +
            ", multiColumnItemClass=kMultiColumnItemBoss, numberOfColumns=2, "
            "numberOfTextFrameColumns:2",
        "frameItemIndex, frameItemUID, frameItemClass",
        "0, " + Hex(content.children[0]->Uid()) + ", kFrameItemBoss",
        "1, " + Hex(content.children[1]->Uid()) + ", kFrameItemBoss",
        "storyUID=" + StoryUID("T") + ", storyClass=kTextStoryBoss"};
    EXPECT_EQ(expected, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

// A rectangle logs its frame line and fails. A UIDRef without a database still logs its UID, with
// class none. The frame list and the text report fail here without logging anything.
TEST_F(TextFrameMakeUpTest, AFrameWithoutTextOrDatabaseStopsAfterItsFirstLine) {
    EXPECT_EQ(kFailure, frame.InspectTextFrame(Ref("R")));
    EXPECT_EQ(
        Lines{"graphicFrameUID=" + Hex(Item("R").Uid()) + ", graphicFrameClass=kSplineItemBoss"},
        TakeLog());
    EXPECT_EQ(kFailure, frame.InspectTextFrame(UIDRef(nullptr, 0x42)));
    EXPECT_EQ(Lines{"graphicFrameUID=0x42, graphicFrameClass=none"}, TakeLog());
    EXPECT_EQ(kFailure, frame.InspectFrameList(Ref("R")));
    EXPECT_EQ(kFailure, frame.InspectTextInFrame(UIDRef()));
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

// A make-up the host's model never builds itself, for the length of one scope.
template <class T>
class MadeUp {
public:
    // std::exchange runs in the initializer, so the old value is kept before any test code reads
    // the place.
    MadeUp(T& place, T value) : place_(place), kept_(std::exchange(place, std::move(value))) {}
    // Copying is deleted so that only one destructor writes the kept value back.
    MadeUp(const MadeUp&) = delete;
    MadeUp& operator=(const MadeUp&) = delete;
    // Writes the kept value back when the scope ends, so the fixture's model is whole again even
    // after an ASSERT returns early.
    ~MadeUp() { place_ = std::move(kept_); }

private:
    T& place_;
    T kept_;
};

// Lends T a second child taken from E. A frame with two children is refused right after its first
// log line.
TEST_F(TextFrameMakeUpTest, AFrameOfTwoChildrenIsNoTextFrame) {
    std::vector<sim::LayoutNode*> two = Item("T").children;
    two.push_back(&Content("E"));
    MadeUp<std::vector<sim::LayoutNode*>> children(Item("T").children, two);
    EXPECT_EQ(kFailure, frame.InspectTextFrame(Ref("T")));
    EXPECT_EQ(
        Lines{"graphicFrameUID=" + Hex(Item("T").Uid()) + ", graphicFrameClass=kSplineItemBoss"},
        TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(TextFrameMakeUpTest, AColumnShowingAnotherStoryEndsTheColumnLines) {
    // Points T's first column at E's story. The report still succeeds, but no column lines follow
    // the header: four lines in all.
    MadeUp<sim::StoryModel*> story(Content("T").children[0]->story, Content("E").story);
    EXPECT_EQ(kSuccess, frame.InspectTextFrame(Ref("T")));
    const Lines lines = TakeLog();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("frameItemIndex, frameItemUID, frameItemClass", lines[2]);
    EXPECT_EQ("storyUID=" + StoryUID("T") + ", storyClass=kTextStoryBoss", lines[3]);
    EXPECT_REFERENCES_BALANCED(check);
}

// The story is the last object a report looks up: when the database cannot hand it out, the
// report ends without its story line and fails.
TEST_F(TextFrameMakeUpTest, AStoryThatCannotBeFoundFailsTheReportWithoutItsLine) {
    using Operation = ErrorCode (SnpManipulateTextFrame::*)(const UIDRef&);
    const struct {
        Operation operation;
        const char* inspected;
        size_t lines;  // all but the story line
    } cases[] = {
        {&SnpManipulateTextFrame::InspectTextFrame, "T", 5},
        {&SnpManipulateTextFrame::InspectFrameList, "A", 4},
    };
    // The clean run counts the database lookups. That count is then used as the fault's call
    // index, so only the last lookup fails.
    for (const auto& c : cases) {
        hostsdk::ResetFaults();
        EXPECT_EQ(kSuccess, (frame.*c.operation)(Ref(c.inspected)));
        const long lookups = hostsdk::HostCallCounts()["IDataBase::Instantiate"];
        EXPECT_EQ(c.lines + 1, TakeLog().size());
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt("IDataBase::Instantiate", lookups, hostsdk::FaultMode::kFail);
        EXPECT_EQ(kFailure, (frame.*c.operation)(Ref(c.inspected)));
        hostsdk::ResetFaults();
        const Lines lines = TakeLog();
        EXPECT_EQ(c.lines, lines.size());
        EXPECT_FALSE(lines.empty() || lines.back().starts_with("storyUID=")) << lines.back();
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// Whichever frame of the thread is inspected, the whole thread is listed. The story counts 8
// characters, one past its 7 letters. A and B take 3 each and C takes the remaining 8 - 6 = 2.
TEST_F(TextFrameMakeUpTest, TheFrameListNamesEachFrameOfTheThreadInOrder) {
    for (const char* inspected : {"A", "B", "C"}) {
        SCOPED_TRACE(inspected);
        EXPECT_EQ(kSuccess, frame.InspectFrameList(Ref(inspected)));
        Lines expected = {
            "#, frameItemUID, frameItemClass, start, span, multiColumnItemUID, "
            "multiColumnItemClass, graphicFrameUID, splineClass"};
        const char* ids[] = {"A", "B", "C"};
        const char* spans[] = {"0, 3", "3, 3", "6, 2"};
        for (int i = 0; i < 3; ++i) {
            expected.push_back(std::to_string(i) + ", " + Hex(Content(ids[i]).children[0]->Uid()) +
                               ", kFrameItemBoss, " + spans[i] + ", " + Hex(Content(ids[i]).Uid()) +
                               ", kMultiColumnItemBoss, " + Hex(Item(ids[i]).Uid()) +
                               ", kSplineItemBoss");
        }
        expected.push_back("storyUID=" + StoryUID("A") +
                           ", storyClass=kTextStoryBoss, primaryStoryThreadSpan=8, totalLength=8");
        EXPECT_EQ(expected, TakeLog());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// B starts at 3 with a span of 3, so it shows "345". E's empty story still logs one line, the
// empty string.
TEST_F(TextFrameMakeUpTest, TheTextInAFrameIsOneLineEvenWhenEmpty) {
    EXPECT_EQ(kSuccess, frame.InspectTextInFrame(Ref("B")));
    EXPECT_EQ(kSuccess, frame.InspectTextInFrame(Ref("E")));
    EXPECT_EQ((Lines{"345", ""}), TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

// Damage from frame index 1 leaves the story out of date. Listing must recompose it first, which
// sets the damaged index back to -1.
TEST_F(TextFrameMakeUpTest, AFrameListOutOfDateIsRecomposedFirst) {
    Front().Model().DamageFrames(*Content("A").story, 1);
    EXPECT_EQ(kSuccess, frame.InspectFrameList(Ref("A")));
    EXPECT_EQ(-1, Content("A").story->damagedFrameIndex);
    EXPECT_REFERENCES_BALANCED(check);
}

// Whatever host call fails or throws, every reference comes back.
TEST_F(TextFrameMakeUpTest, EveryReferenceComesBackWhateverTheHostDoes) {
    using Operation = ErrorCode (SnpManipulateTextFrame::*)(const UIDRef&);
    // The sweep gets a setup that fetches the target afresh and the operation to run against each
    // host fault in turn.
    for (Operation operation :
         {&SnpManipulateTextFrame::InspectTextFrame, &SnpManipulateTextFrame::InspectFrameList,
          &SnpManipulateTextFrame::InspectTextInFrame}) {
        UIDRef target;
        testing_support::SweepHostFaults([&] { target = Ref("T"); },
                                         [&] { (frame.*operation)(target); });
    }
}

}  // namespace
