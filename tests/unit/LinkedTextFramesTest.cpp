// The text-frame snippet's operations on threaded frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "CommandSequences.h"
#include "ErrorUtils.h"
#include "FaultInjection.h"
#include "IGraphicFrameData.h"
#include "InterfacePtr.h"
#include "SnippetFixture.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"

namespace {

using Lines = std::vector<std::string>;

// Story 0 threaded through A, B (three columns), C and D; story 1 ("xy") in X; story 2, locked,
// in L; a rectangle R.
constexpr const char* kDocument =
    R"({"format": 1, "spreads": [{"pages": [{"width": 800, "height": 600}],
  "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "columns": 2, "span": 2},
    {"kind": "text", "id": "B", "bounds": [0, 100, 100, 150], "story": 0, "columns": 3, "span": 3},
    {"kind": "text", "id": "C", "bounds": [0, 200, 100, 250], "story": 0, "span": 2},
    {"kind": "text", "id": "D", "bounds": [0, 300, 100, 350], "story": 0},
    {"kind": "text", "id": "X", "bounds": [300, 0, 400, 50], "story": 1},
    {"kind": "text", "id": "L", "bounds": [300, 100, 400, 150], "story": 2},
    {"kind": "rectangle", "id": "R", "bounds": [300, 200, 310, 210]}]}],
  "stories": [{"text": "0123456789"}, {"text": "xy"}, {"text": "", "locked": true}]})";

// Each test starts with kDocument open as the front document. Item and Content give a frame and
// its content node by id, and Thread spells out a story's frames by id.
class LinkedTextFramesTest : public SnippetTest {
protected:
    LinkedTextFramesTest() { Open(kDocument); }
    // Counts the items of the front document's first spread, so a frame made or deleted shows as a
    // change of one.
    size_t ItemCount() { return Front().Layout().spreads[0].items.size(); }
    // Builds the log line the inspection writes for a neighbouring frame, with prefix "previous"
    // or "next" before both field names.
    std::string FrameLine(const char* prefix, const std::string& id) {
        return std::string(prefix) + "GraphicFrameUID=" + Hex(Item(id).Uid()) + ", " + prefix +
               "GraphicFrameClass=kSplineItemBoss";
    }

    // Members are built before the constructor body runs, so check starts counting before
    // kDocument is opened.
    SnpManipulateTextFrame frame;
    testing_support::ReferenceCheck check;
};

// X is the only frame of story 1, so both of its neighbour lists are empty. A UIDRef with no
// database, or a reference to X's content rather than its frame, fails and writes nothing to the
// log.
TEST_F(LinkedTextFramesTest, AFrameOutsideAnyThreadHasNoNeighbours) {
    EXPECT_EQ(kSuccess, frame.InspectLinkedTextFrames(Ref("X")));
    EXPECT_EQ(
        (Lines{"graphicFrameUID=" + Hex(Item("X").Uid()) + ", graphicFrameClass=kSplineItemBoss",
               "no preceeding frames", "no succeeding frames"}),
        TakeLog());
    EXPECT_EQ(kFailure, frame.InspectLinkedTextFrames(UIDRef(nullptr, Item("X").Uid())));
    EXPECT_EQ(kFailure, frame.InspectLinkedTextFrames(Ref(Content("X"))));
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

// Previous frames are listed nearest first: B, then A. Next frames follow in thread order, here
// only D.
TEST_F(LinkedTextFramesTest, AThreadIsListedFromTheNearestFrameOutwards) {
    EXPECT_EQ(kSuccess, frame.InspectLinkedTextFrames(Ref("C")));
    EXPECT_EQ(
        (Lines{"graphicFrameUID=" + Hex(Item("C").Uid()) + ", graphicFrameClass=kSplineItemBoss",
               FrameLine("previous", "B"), FrameLine("previous", "A"), FrameLine("next", "D")}),
        TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

// B has three columns, yet its neighbours are the frames A and C rather than its own columns. The
// ends of the thread and the rectangle give gNull.
TEST_F(LinkedTextFramesTest, AFrameOfSeveralColumnsNeverNamesItselfAsNeighbour) {
    EXPECT_EQ(Ref("A"), frame.GetPreviousFrame(Ref("B")));
    EXPECT_EQ(Ref("C"), frame.GetNextFrame(Ref("B")));
    EXPECT_EQ(Ref("B"), frame.GetNextFrame(Ref("A")));
    EXPECT_EQ(UIDRef::gNull, frame.GetPreviousFrame(Ref("A")));
    EXPECT_EQ(UIDRef::gNull, frame.GetNextFrame(Ref("D")));
    EXPECT_EQ(UIDRef::gNull, frame.GetNextFrame(Ref("R")));
    EXPECT_REFERENCES_BALANCED(check);
}

// The new frame is offset by the width plus 10. X at [300, 0, 400, 50] gives [410, 0, 510, 50],
// and A at [0, 0, 100, 50] gives [110, 0, 210, 50]. It enters the thread directly after the frame
// it was made from.
TEST_F(LinkedTextFramesTest, ANewFrameStandsToTheRightAndFollowsTheFrame) {
    const UIDRef made = frame.CreateAndLinkTextFrame(Ref("X"));
    ASSERT_NE(UIDRef::gNull, made);
    const sim::LayoutNode& added = *Front().Model().Node(made.GetUID());
    EXPECT_EQ(PMRect(410, 0, 510, 50), added.inner);
    EXPECT_EQ("X" + added.id, Thread("X"));
    // A frame in the middle of its thread: the new frame's story is empty, so it links.
    const UIDRef second = frame.CreateAndLinkTextFrame(Ref("A"));
    ASSERT_NE(UIDRef::gNull, second);
    const sim::LayoutNode& middle = *Front().Model().Node(second.GetUID());
    EXPECT_EQ(PMRect(110, 0, 210, 50), middle.inner);
    // The new frame takes A's column count, so its content holds two columns.
    EXPECT_EQ(2u, middle.children.front()->children.size()) << "A's two columns";
    EXPECT_EQ("A" + middle.id + "BCD", Thread("A"));
    // The thread has no frame grid: both frames are asked for as plain frames, without a grid.
    const sim::NewTextFrameSettings plain{0, 1};
    // One request for each of the two frames made, each equal to plain.
    EXPECT_EQ((std::vector<sim::NewTextFrameSettings>{plain, plain}),
              host->HostCommands().ProcessedNewTextFrames());
    // A successful run leaves the global error code at kSuccess and no command sequence open.
    EXPECT_EQ(kSuccess, ErrorUtils::PMGetGlobalErrorCode());
    EXPECT_EQ(0, hostsdk::OpenCommandSequences());
    EXPECT_REFERENCES_BALANCED(check);
}

// The new frame is still added to the spread even though linking it fails. The story's thread
// stays just "L" and the global error code becomes kFailure. A rectangle gets no frame at all, so
// the count does not grow again.
TEST_F(LinkedTextFramesTest, ALockedStoryKeepsTheNewFrameUnlinkedAndSetsTheErrorCode) {
    const size_t before = ItemCount();
    EXPECT_EQ(UIDRef::gNull, frame.CreateAndLinkTextFrame(Ref("L")));
    EXPECT_EQ(kFailure, ErrorUtils::PMGetGlobalErrorCode());
    EXPECT_EQ(before + 1, ItemCount()) << "the new frame stays";
    EXPECT_EQ("L", Thread("L"));
    EXPECT_EQ(UIDRef::gNull, frame.CreateAndLinkTextFrame(Ref("R")));
    EXPECT_EQ(before + 1, ItemCount()) << "no frame for a rectangle";
    EXPECT_EQ(0, hostsdk::OpenCommandSequences());
    EXPECT_REFERENCES_BALANCED(check);
}

// The host calls among the watched ones that the operation makes, in their order.
std::vector<std::string> WatchedCalls(const std::set<std::string>& watched,
                                      const std::function<void()>& operation) {
    // Only names in watched are kept, in the order the host reports them.
    std::vector<std::string> calls;
    hostsdk::SetHostCallObserver([&](const char* name) {
        if (watched.count(name)) calls.emplace_back(name);
    });
    operation();
    // The observer is removed so that later tests are not recorded.
    hostsdk::SetHostCallObserver(nullptr);
    return calls;
}

TEST_F(LinkedTextFramesTest, TheFrameIsReadStepByStepBeforeTheNewOneIsMade) {
    const std::vector<std::string> steps = {
        "IGeometry::InnerToParentMatrix",      "IGeometry::GetBoundingBox",
        "IHierarchy::GetSpreadLayerUID",       "IGraphicFrameData::GetMultiColumnItemUID",
        "IColumnSettings::GetColumnCount",     "IMultiColumnItem::QueryFrameList",
        "IFrameListThreadOptions::IsVertical", "IFrameListThreadOptions::HasFrameGrid",
        "ITextFrameUtils::CreateTextFrame"};
    // All nine steps are watched, so any extra or repeated call before the frame is made shows up
    // as a mismatch.
    std::vector<std::string> calls =
        WatchedCalls({steps.begin(), steps.end()}, [&] { frame.CreateAndLinkTextFrame(Ref("X")); });
    const auto made = std::find(calls.begin(), calls.end(), steps.back());
    ASSERT_NE(calls.end(), made);
    // Calls after CreateTextFrame belong to the linking and are cut off. Everything up to and
    // including it must match steps exactly, one call each, in this order.
    calls.erase(made + 1, calls.end());
    EXPECT_EQ(steps, calls);
    EXPECT_EQ(0, hostsdk::OpenCommandSequences());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(LinkedTextFramesTest, LinkingReadsTheFirstFramesStoryBeforeTheSeconds) {
    std::vector<std::string> calls = WatchedCalls(
        {"IGraphicFrameData::GetMultiColumnItemUID", "IMultiColumnItem::QueryTextModel"},
        [&] { frame.LinkTextFrames(&Front().GetDataBase(), Item("D").Uid(), Item("X").Uid()); });
    // The first four watched calls must be D's multi-column item and text model, then X's. Later
    // calls, made while linking, are dropped.
    ASSERT_LE(4u, calls.size());
    calls.resize(4);
    EXPECT_EQ(
        (Lines{"IGraphicFrameData::GetMultiColumnItemUID", "IMultiColumnItem::QueryTextModel",
               "IGraphicFrameData::GetMultiColumnItemUID", "IMultiColumnItem::QueryTextModel"}),
        calls);
    EXPECT_EQ("ABCDX", Thread("A"));
    EXPECT_REFERENCES_BALANCED(check);
}

// A frame with text may follow only the last frame of a thread, and only from the start of its
// own thread; a locked story takes part in none.
TEST_F(LinkedTextFramesTest, AFrameWithTextFollowsOnlyTheLastFrameFromTheStartOfItsThread) {
    // In the D-then-X case, D ends story 0's thread and X starts its own. C is not last, B and D
    // are not the start of a thread, and L's story is locked.
    const struct {
        const char* first;
        const char* second;
        bool linkable;
    } cases[] = {
        {"D", "X", true},  {"C", "X", false}, {"X", "A", true},  {"X", "B", false},
        {"X", "D", false}, {"D", "L", false}, {"L", "X", false},
    };
    IDataBase* db = &Front().GetDataBase();
    for (const auto& c : cases) {
        EXPECT_EQ(c.linkable,
                  frame.CanLinkTextFrames(db, Item(c.first).Uid(), Item(c.second).Uid()))
            << c.first << " then " << c.second;
    }
    // A null database gives false rather than an answer.
    EXPECT_FALSE(frame.CanLinkTextFrames(nullptr, Item("D").Uid(), Item("X").Uid()));
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(LinkedTextFramesTest, LinkingAStoryWithTextMovesItsTextFirst) {
    IDataBase* db = &Front().GetDataBase();

    // The text command fails: its code is the status, and nothing is linked.
    hostsdk::ResetFaults();
    // Faults are reset before and after, so only this one call fails and no fault reaches the
    // successful link below.
    hostsdk::InjectFaultAt("CmdUtils::ProcessCommand", 1, hostsdk::FaultMode::kFail);
    EXPECT_EQ(kFailure, frame.LinkTextFrames(db, Item("D").Uid(), Item("X").Uid()));
    hostsdk::ResetFaults();
    EXPECT_EQ(kFailure, ErrorUtils::PMGetGlobalErrorCode());
    // The failed command leaves X alone in its thread and the error code at kFailure.
    EXPECT_EQ("X", Thread("X"));

    EXPECT_EQ(kSuccess, frame.LinkTextFrames(db, Item("D").Uid(), Item("X").Uid()));
    EXPECT_EQ("ABCDX", Thread("A"));
    // X now shows story 0's text followed by its own "xy", ending in a carriage return.
    EXPECT_EQ(u"0123456789xy\r", Content("X").story->units);
    // The host recorded the options {0, 0} for its move-text commands.
    EXPECT_EQ((std::vector<int32>{0, 0}), host->HostCommands().MoveStoryTextOptions());
    EXPECT_EQ(0, hostsdk::OpenCommandSequences());
    EXPECT_REFERENCES_BALANCED(check);
}

// Deleting the rectangle fails and removes nothing. Deleting B removes one item and closes the
// thread around it, giving ACD.
TEST_F(LinkedTextFramesTest, OnlyTextFramesAreDeleted) {
    const size_t before = ItemCount();
    EXPECT_EQ(kFailure, frame.DeleteTextFrame(Ref("R")));
    EXPECT_EQ(before, ItemCount());
    EXPECT_EQ(kSuccess, frame.DeleteTextFrame(Ref("B")));
    EXPECT_EQ(before - 1, ItemCount());
    EXPECT_EQ("ACD", Thread("A"));
    EXPECT_REFERENCES_BALANCED(check);
}

// D is the last frame, so there is nothing after it to cut. Cutting after C splits ABCD into ABC
// and D, which leaves D alone, so it still cannot be unlinked.
TEST_F(LinkedTextFramesTest, TheThreadIsCutAfterAFrameThatAnotherFollows) {
    EXPECT_FALSE(frame.CanUnlinkTextFrame(Ref("D")));
    EXPECT_TRUE(frame.CanUnlinkTextFrame(Ref("C")));
    EXPECT_FALSE(frame.CanUnlinkTextFrame(Ref("R")));
    EXPECT_EQ(kSuccess, frame.UnlinkTextFrame(Ref("C")));
    EXPECT_EQ("ABC", Thread("A"));
    EXPECT_EQ("D", Thread("D"));
    EXPECT_NE(kSuccess, frame.UnlinkTextFrame(Ref("D")));
    EXPECT_NE(kSuccess, frame.UnlinkTextFrame(Ref("R")));
    EXPECT_REFERENCES_BALANCED(check);
}

// A frame that stands in for another page item.
class Redirect final : public sim::HostImpl<IGraphicFrameRedirect> {
public:
    Redirect(sim::Boss& boss, UID target) : HostImpl(boss), target_(target) {}
    UID GetRedirectedItem() override { return target_; }

private:
    UID target_;
};

TEST_F(LinkedTextFramesTest, TheOwningFrameOfAColumnOrTheItemItStandsFor) {
    // B now redirects to R. The column is B's second one.
    Item("B").boss->Add<Redirect>(IGraphicFrameRedirect::kDefaultIID, Item("R").Uid());
    InterfacePtr<IPMUnknown> column(Content("B").children[1]->boss, kIPMUnknownIID);
    // With 1 the column gives its own frame B; with 0 it gives R, the item B stands for. C has no
    // redirect, so its content gives C. C's frame itself, asked with 1, and a null node both give
    // gNull.
    EXPECT_EQ(Ref("B"), frame.FindOwningGraphicFrame(column.get(), 1));
    EXPECT_EQ(Ref("R"), frame.FindOwningGraphicFrame(column.get(), 0));
    EXPECT_EQ(Ref("C"), frame.FindOwningGraphicFrame(Content("C").boss, 0));
    EXPECT_EQ(UIDRef::gNull, frame.FindOwningGraphicFrame(Item("C").boss, 1));
    EXPECT_EQ(UIDRef::gNull, frame.FindOwningGraphicFrame(nullptr, 1));
}

// Whatever host call fails or throws, every reference comes back and every sequence ends.
TEST_F(LinkedTextFramesTest, EveryOperationGivesBackWhatItTookWhateverTheHostDoes) {
    using Operation = std::function<void(SnpManipulateTextFrame&)>;
    // One call for each operation that touches the thread, each on a frame where it can succeed.
    const Operation operations[] = {
        [&](SnpManipulateTextFrame& f) { f.InspectLinkedTextFrames(Ref("C")); },
        [&](SnpManipulateTextFrame& f) { f.CreateAndLinkTextFrame(Ref("A")); },
        [&](SnpManipulateTextFrame& f) {
            f.LinkTextFrames(&Front().GetDataBase(), Item("D").Uid(), Item("X").Uid());
        },
        [&](SnpManipulateTextFrame& f) { f.DeleteTextFrame(Ref("X")); },
        [&](SnpManipulateTextFrame& f) { f.UnlinkTextFrame(Ref("C")); },
    };
    for (size_t o = 0; o < std::size(operations); ++o) {
        SCOPED_TRACE(testing::Message() << "operation " << o);
        // For each operation the sweep reopens kDocument before every run, so each run starts from
        // the same document. SCOPED_TRACE names the operation in any failure.
        testing_support::SweepHostFaults([&] { OpenAfresh(kDocument); },
                                         [&] { operations[o](frame); });
    }
}

}  // namespace
