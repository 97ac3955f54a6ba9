// The text-frame snippet's selections and linked stories.
#include <gtest/gtest.h>

#include "FaultInjection.h"
#include "ISelectionManager.h"
#include "ISession.h"
#include "SnippetFixture.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"

namespace {

using Lines = std::vector<std::string>;

// F shows "abcde"; story 1 ("0123456789abcdefghi") runs through A (0 to 9) and B (10 to 19);
// E shows an empty story; R is a rectangle.
constexpr const char* kDocument =
    R"({"format": 1, "spreads": [{"pages": [{"width": 800, "height": 600}],
  "items": [
    {"kind": "text", "id": "F", "bounds": [0, 0, 100, 50], "story": 0},
    {"kind": "text", "id": "A", "bounds": [0, 100, 100, 150], "story": 1, "span": 10},
    {"kind": "text", "id": "B", "bounds": [110, 100, 210, 150], "story": 1},
    {"kind": "text", "id": "E", "bounds": [0, 200, 100, 250], "story": 2},
    {"kind": "rectangle", "id": "R", "bounds": [300, 200, 310, 210]}]}],
  "stories": [{"text": "abcde"}, {"text": "0123456789abcdefghi"}, {"text": ""}]})";

class TextSelectionTest : public SnippetTest {
protected:
    TextSelectionTest() { Open(kDocument); }
    // The selection manager of the session's active context, as the snippet's selection operations
    // receive it.
    static ISelectionManager* Selection() {
        return static_cast<ISelectionManager*>(
            GetExecutionContextSession()->GetActiveContext()->GetContextSelection(
                ISelectionManager::kDefaultIID));
    }
    sim::Selection& Selected() { return host->GetSession().CurrentSelection(); }
    // Each test starts from R alone being selected, a known state to compare against.
    void SelectRectangle() { ASSERT_TRUE(Selected().SelectPageItems(UIDList(Ref("R")))); }
    // kInvalidUID stands for none or several selected items.
    UID SelectedItem() {
        const UIDList items = Selected().PageItems();
        return items.Length() == 1 ? items.At(0) : kInvalidUID;
    }

    SnpManipulateTextFrame frame;
    testing_support::ReferenceCheck check;
};

// F's story has its five letters and a final character. The selection runs from 0 to 5, leaving
// that final one out, and no page item stays selected.
TEST_F(TextSelectionTest, AFramesTextIsSelectedWithoutTheStorysFinalCharacter) {
    SelectRectangle();
    EXPECT_EQ(kSuccess, frame.SelectTextInFrame(Ref("F"), Selection()));
    ASSERT_TRUE(Selected().HasText());
    EXPECT_EQ(0, Selected().TextRange().Start());
    EXPECT_EQ(5, Selected().TextRange().End());
    EXPECT_EQ(0, Selected().PageItems().Length());
    EXPECT_REFERENCES_BALANCED(check);
}

// An empty story, a rectangle and a null selection manager each fail, and R stays the only
// selected item.
TEST_F(TextSelectionTest, NothingToSelectLeavesTheSelectionAsItWas) {
    SelectRectangle();
    EXPECT_EQ(kFailure, frame.SelectTextInFrame(Ref("E"), Selection()));
    EXPECT_EQ(kFailure, frame.SelectTextInFrame(Ref("R"), Selection()));
    EXPECT_EQ(kFailure, frame.SelectTextInFrame(Ref("F"), nullptr));
    EXPECT_EQ(Ref("R").GetUID(), SelectedItem());
    EXPECT_REFERENCES_BALANCED(check);
}

// Story 1 has 19 letters and its final character, so the prompt allows 0 to 19. A shows 0 to 9 and
// B the rest, so 3 selects A while 15 and 19 select B.
TEST_F(TextSelectionTest, TheFrameShowingTheAnsweredIndexIsSelected) {
    const struct {
        int32 answer;
        const char* selected;
    } cases[] = {{15, "B"}, {3, "A"}, {19, "B"}};
    for (const auto& c : cases) {
        SelectRectangle();
        host->SnipRunQuestions().QueueAnswer(c.answer);
        EXPECT_EQ(kSuccess, frame.SelectFrameDisplayingTextIndex(Ref("A"), Selection()));
        EXPECT_EQ(Ref(c.selected).GetUID(), SelectedItem()) << c.answer;
        const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
        EXPECT_EQ("TextIndex", asked.prompt);
        EXPECT_EQ(0, asked.lowest);
        EXPECT_EQ(19, asked.highest);
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// E's story is empty, so E is selected without a question. A cancelled question then fails and
// leaves E selected.
TEST_F(TextSelectionTest, AnEmptyStoryAsksNothingAndACancelChangesNothing) {
    SelectRectangle();
    EXPECT_EQ(kSuccess, frame.SelectFrameDisplayingTextIndex(Ref("E"), Selection()));
    EXPECT_EQ(Ref("E").GetUID(), SelectedItem());
    EXPECT_TRUE(host->SnipRunQuestions().Asked().empty());
    host->SnipRunQuestions().QueueCancel();
    EXPECT_EQ(kFailure, frame.SelectFrameDisplayingTextIndex(Ref("A"), Selection()));
    EXPECT_EQ(Ref("E").GetUID(), SelectedItem());
    EXPECT_EQ(kFailure, frame.SelectFrameDisplayingTextIndex(Ref("R"), Selection()));
    EXPECT_REFERENCES_BALANCED(check);
}

// The host refusing the new selection is the operation's failure, not its success.
TEST_F(TextSelectionTest, ASelectionTheHostRefusesFailsTheOperation) {
    using Operation = ErrorCode (SnpManipulateTextFrame::*)(const UIDRef&, ISelectionManager*);
    const struct {
        Operation operation;
        const char* refused;
    } cases[] = {
        {&SnpManipulateTextFrame::SelectTextInFrame, "ITextSelectionSuite::SetTextSelection"},
        {&SnpManipulateTextFrame::SelectFrameDisplayingTextIndex,
         "ILayoutSelectionSuite::SelectPageItems"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        SelectRectangle();
        Answer({15});
        hostsdk::ResetFaults();
        // Fails the first call to the named host method, the one that would set the new selection.
        hostsdk::InjectFaultAt(c.refused, 1, hostsdk::FaultMode::kFail);
        EXPECT_EQ(kFailure, (frame.*c.operation)(Ref("A"), Selection()));
        hostsdk::ResetFaults();
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// Answer 0 chooses the internal link. A new item appears beside F: F's 0 to 100 bounds shifted by
// 110, giving 110 to 210. It shows a copy of F's text.
TEST_F(TextSelectionTest, AnInternalLinkedStoryIsACopyBesideTheFrame) {
    const size_t items = Front().Layout().spreads[0].items.size();
    host->SnipRunQuestions().QueueAnswer(0);
    EXPECT_EQ(kSuccess, frame.CreateLinkedStory(Ref("F")));
    EXPECT_EQ(Lines{"An internal link is created!"}, TakeLog());
    const sim::LayoutData& layout = Front().Layout();
    ASSERT_EQ(items + 1, layout.spreads[0].items.size());
    const sim::ItemData& copy = layout.spreads[0].items.back();
    EXPECT_EQ((sim::Bounds{110, 0, 210, 50}), copy.bounds);
    EXPECT_EQ(u"abcde", layout.stories[static_cast<size_t>(copy.story)].text);
    const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
    EXPECT_EQ("Create internal or external link?", asked.prompt);
    EXPECT_EQ((std::vector<std::string>{"kCreateInternalLink", "kCreateExternalLink"}),
              asked.choices);
    EXPECT_REFERENCES_BALANCED(check);
}

// Answer 1 makes a new front document with one layout window. Its 612-wide page holds one item
// from 10,10 to 100,100 with the whole story, not only A's part of it.
TEST_F(TextSelectionTest, AnExternalLinkedStoryIsACopyInANewDocument) {
    sim::Document& source = Front();
    host->SnipRunQuestions().QueueAnswer(1);
    EXPECT_EQ(kSuccess, frame.CreateLinkedStory(Ref("A")));
    EXPECT_EQ(Lines{"An external link is created!"}, TakeLog());
    sim::Document& made = Front();
    ASSERT_NE(&source, &made);
    EXPECT_EQ(1, host->GetSession().LayoutWindowsOf(made));
    const sim::LayoutData& layout = made.Layout();
    EXPECT_EQ(612, layout.spreads[0].pages[0].width);
    ASSERT_EQ(1u, layout.spreads[0].items.size());
    EXPECT_EQ((sim::Bounds{10, 10, 100, 100}), layout.spreads[0].items[0].bounds);
    EXPECT_EQ(u"0123456789abcdefghi", layout.stories[0].text);
    EXPECT_REFERENCES_BALANCED(check);
}

// A cancel, and an answer of 2 beyond the two choices, both fail before any document or item is
// made.
TEST_F(TextSelectionTest, ACancelledOrUnknownLinkChoiceMakesNothing) {
    const size_t documents = host->GetSession().Documents().size();
    const size_t items = Front().Layout().spreads[0].items.size();
    host->SnipRunQuestions().QueueCancel();
    EXPECT_EQ(kFailure, frame.CreateLinkedStory(Ref("F")));
    host->SnipRunQuestions().QueueAnswer(2);
    EXPECT_EQ(kFailure, frame.CreateLinkedStory(Ref("F")));
    EXPECT_EQ(documents, host->GetSession().Documents().size());
    EXPECT_EQ(items, Front().Layout().spreads[0].items.size());
    EXPECT_EQ(Lines{}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(TextSelectionTest, EveryOperationGivesBackWhatItTookWhateverTheHostDoes) {
    using Operation = void (*)(SnpManipulateTextFrame&, const UIDRef&, ISelectionManager*);
    const struct {
        int32 answer;
        Operation operation;
    } operations[] = {
        {0, [](SnpManipulateTextFrame& f, const UIDRef& t,
               ISelectionManager* s) { f.SelectTextInFrame(t, s); }},
        {12, [](SnpManipulateTextFrame& f, const UIDRef& t,
                ISelectionManager* s) { f.SelectFrameDisplayingTextIndex(t, s); }},
        {0, [](SnpManipulateTextFrame& f, const UIDRef& t,
               ISelectionManager*) { f.CreateLinkedStory(t); }},
        {1, [](SnpManipulateTextFrame& f, const UIDRef& t,
               ISelectionManager*) { f.CreateLinkedStory(t); }},
    };
    // Each row's answer is queued again after every reopen, so each run under a fault gets the
    // same answer. 12 falls in B's part of the story.
    for (const auto& [answer, operation] : operations) {
        UIDRef target;
        ISelectionManager* selection = nullptr;
        testing_support::SweepHostFaults(
            [&] {
                OpenAfresh(kDocument);
                target = Ref("A");
                selection = Selection();
                Answer({answer});
            },
            [&] { operation(frame, target, selection); });
    }
}

}  // namespace
