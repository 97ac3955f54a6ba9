// The text-frame snippet's runner, played through the snippet-runner panel.
#include <gtest/gtest.h>

#include "SnippetFixture.h"
#include "snippets/SnipRunContext.h"
#include "snippets/SnpRunnerManipulateTextFrame.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"

namespace {

using Lines = std::vector<std::string>;

// Story 0 ("abc") threaded through A and B; C shows story 1 ("xyz"), its wrap mode 3; L shows a
// locked story; R is a rectangle.
constexpr const char* kDocument =
    R"({"format": 1, "spreads": [{"pages": [{"width": 800, "height": 600}],
  "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "span": 2},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 0},
    {"kind": "text", "id": "C", "bounds": [0, 100, 100, 150], "story": 1, "wrap": 3},
    {"kind": "text", "id": "L", "bounds": [0, 200, 100, 250], "story": 2},
    {"kind": "rectangle", "id": "R", "bounds": [300, 200, 310, 210]}]}],
  "stories": [{"text": "abc"}, {"text": "xyz"}, {"text": "", "locked": true}]})";

// Story 0 ("0123456789") threaded through A (0 to 2), B (3 to 5) and D; C shows story 1 ("xyz").
constexpr const char* kThreeFrameThread =
    R"({"format": 1, "spreads": [{"pages": [{"width": 800, "height": 600}],
  "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "span": 3},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 0, "span": 3},
    {"kind": "text", "id": "D", "bounds": [220, 0, 320, 50], "story": 0},
    {"kind": "text", "id": "C", "bounds": [0, 100, 100, 150], "story": 1}]}],
  "stories": [{"text": "0123456789"}, {"text": "xyz"}]})";

// Each test starts with kDocument open. Select sets which page items are selected, and RunWith
// plays the runner through the panel with answers queued for its questions.
class ManipulateTextFrameRunnerTest : public SnippetTest {
protected:
    ManipulateTextFrameRunnerTest() { Open(kDocument); }

    // All the ids go into one UIDList on the front document's database, so they are selected
    // together.
    void Select(std::initializer_list<const char*> ids) {
        UIDList items(&Front().GetDataBase());
        for (const char* id : ids) items.Append(Item(id).Uid());
        ASSERT_TRUE(host->GetSession().CurrentSelection().SelectPageItems(items));
    }
    // Runs the runner through the panel on what is selected, answering its questions in order.
    sim::SnipRunOutcome RunWith(const std::vector<int32>& answers) {
        Answer(answers);
        sim::BossRef context = sim::MakeSnipRunContext(
            host->GetSession(), sim::OffersOfSelection(host->GetSession().CurrentSelection()));
        return host->SnipRunPanel().Run(runner, context.get());
    }
    size_t Asked() { return host->SnipRunQuestions().Asked().size(); }
    // What a run may change: each story's thread, C's columns, inset and wrap, and the selection.
    std::string Effect() {
        std::string effect = "threads";
        for (const sim::StoryModel* story : Front().Model().Stories()) {
            // Removed stories are skipped, so a story merged into another does not leave an empty
            // entry.
            if (story->removed) continue;
            effect += " ";
            for (const sim::LayoutNode* frame : story->frames) effect += frame->parent->id;
        }
        const sim::LayoutNode& c = Item("C");
        const PMRect& inset = c.inset;
        effect += " | C columns " + std::to_string(Content("C").children.size()) + " inset " +
                  Number(inset.Left()) + "," + Number(inset.Top()) + "," + Number(inset.Right()) +
                  "," + Number(inset.Bottom()) + " wrap " + std::to_string(c.wrap) + " | selected";
        const sim::Selection& selection = host->GetSession().CurrentSelection();
        if (selection.HasText()) {
            effect += " text " + std::to_string(selection.TextRange().Start()) + "-" +
                      std::to_string(selection.TextRange().End());
        }
        const UIDList items = selection.PageItems();
        for (int32 i = 0; i < items.Length(); ++i) {
            effect += " " + Front().Model().Node(items.At(i))->id;
        }
        return effect;
    }
    // The value is cut to an int, so an inset of 4.0 reads "4".
    static std::string Number(PMReal value) { return std::to_string(static_cast<int>(value)); }

    // A reference to the global runner instance, so every test drives the same object.
    _SnpRunnerManipulateTextFrame& runner = TheManipulateTextFrameRunner;
    testing_support::ReferenceCheck check;
};

TEST_F(ManipulateTextFrameRunnerTest, OnlyOneSelectedTextFrameLetsItRun) {
    // Two frames at once, or a rectangle alone, are not a single text frame: CanRun is false and a
    // run fails with the one log line. No question is asked in either case.
    for (auto ids :
         {std::initializer_list<const char*>{"A", "C"}, std::initializer_list<const char*>{"R"}}) {
        Select(ids);
        sim::BossRef context = sim::MakeSnipRunContext(host->GetSession(), {true, false, false});
        EXPECT_FALSE(runner.CanRun(context.get()));
        const sim::SnipRunOutcome outcome = RunWith({0});
        EXPECT_EQ(kFailure, outcome.status);
        EXPECT_EQ(Lines{"Please select a text frame"}, outcome.log);
    }
    EXPECT_EQ(0u, Asked());
    TakeLog();
    // Without the selected items in the context the runner says nothing.
    EXPECT_FALSE(runner.CanRun(nullptr));
    EXPECT_EQ(kFailure, runner.Run(nullptr));
    {
        sim::BossRef textOnly = sim::MakeSnipRunContext(host->GetSession(), {false, true, false});
        EXPECT_EQ(kFailure, host->SnipRunPanel().Run(runner, textOnly.get()).status);
        EXPECT_EQ(Lines{}, TakeLog());
        Select({"A"});
        sim::BossRef one = sim::MakeSnipRunContext(host->GetSession(), {true, false, false});
        // A single selected text frame with the same flags as above lets the runner run.
        EXPECT_TRUE(runner.CanRun(one.get()));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// Choice 0 inspects C and writes six log lines, the first being the operation's name. The
// operation question offers 13 choices, index 0 to 12, with 0 as its default.
TEST_F(ManipulateTextFrameRunnerTest, TheChosenOperationIsNamedAndRun) {
    Select({"C"});
    const sim::SnipRunOutcome outcome = RunWith({0});
    EXPECT_EQ(kSuccess, outcome.status);
    ASSERT_EQ(6u, outcome.log.size());
    EXPECT_EQ("Inspect text frame", outcome.log[0]);
    EXPECT_EQ("graphicFrameUID=" + Hex(Item("C").Uid()) + ", graphicFrameClass=kSplineItemBoss",
              outcome.log[1]);
    const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
    EXPECT_EQ("operation?", asked.prompt);
    ASSERT_EQ(13u, asked.choices.size());
    EXPECT_EQ("Select frame displaying TextIndex", asked.choices[11]);
    EXPECT_EQ(0, asked.defaultValue);
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ManipulateTextFrameRunnerTest, ACancelOrAnUnknownChoiceRunsNothing) {
    Select({"C"});
    // With no answer queued, the question counts as cancelled. Choices 13 and -1 lie outside the
    // 13 offered and are refused.
    host->SnipRunQuestions().ClearAnswers();
    EXPECT_EQ(kFailure, RunWith({}).status) << "no answer: the user cancelled";
    EXPECT_EQ(Lines{}, TakeLog());
    for (int32 choice : {13, -1}) {
        const sim::SnipRunOutcome outcome = RunWith({choice});
        EXPECT_EQ(kFailure, outcome.status);
        EXPECT_EQ(Lines{"unrecognised choice"}, outcome.log);
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// Choice 9 asks a second question listing five wrap modes. Index 4 sets mode 6, and setting the
// mode C already has fails. An index outside the list gives mode 0, and a missing second answer
// leaves the mode alone.
TEST_F(ManipulateTextFrameRunnerTest, TheWrapModeIsPickedFromItsOwnList) {
    Select({"C"});
    EXPECT_EQ(kSuccess, RunWith({9, 4}).status);
    EXPECT_EQ(6, Item("C").wrap) << "kManualContour";
    const sim::SnipRunQuestion& asked = host->SnipRunQuestions().Asked().back();
    EXPECT_EQ("IStandOff::mode?", asked.prompt);
    EXPECT_EQ((std::vector<std::string>{"kNone", "kBand", "kNextFrame", "kBoundingBox",
                                        "kManualContour"}),
              asked.choices);
    EXPECT_EQ(kSuccess, RunWith({9, 0}).status);
    EXPECT_EQ(0, Item("C").wrap) << "kNone";
    EXPECT_EQ(kFailure, RunWith({9, 0}).status) << "kNone already: unchanged";
    EXPECT_EQ(kSuccess, RunWith({9, 1}).status);
    EXPECT_EQ(1, Item("C").wrap) << "kBand";
    EXPECT_EQ(kSuccess, RunWith({9, 7}).status);
    EXPECT_EQ(0, Item("C").wrap) << "an index outside the list gives kNone";
    EXPECT_EQ(kFailure, RunWith({9}).status) << "the second choice cancelled";
    EXPECT_EQ(0, Item("C").wrap);
    EXPECT_REFERENCES_BALANCED(check);
}

// Each row starts from a mode other than the one it should leave, so a row that changes nothing,
// or changes what it should not, shows.
TEST_F(ManipulateTextFrameRunnerTest, EachWrapChoiceSetsItsModeAndACancelKeepsTheFramesMode) {
    const struct {
        std::vector<int32> answers;
        int32 before;
        ErrorCode status;
        int32 after;
    } cases[] = {
        {{9, 0}, 3, kSuccess, 0},  {{9, 1}, 0, kSuccess, 1},
        {{9, 2}, 0, kSuccess, 2},  {{9, 3}, 0, kSuccess, 3},
        {{9, 4}, 0, kSuccess, 6},  {{9, 5}, 3, kSuccess, 0},
        {{9, -1}, 3, kSuccess, 0}, {{9, 2}, 2, kFailure, 2},
        {{9}, 3, kFailure, 3},  // no second answer: the user cancelled
    };
    // Each row first sets the starting mode directly through the model, then runs the runner. The
    // last question asked must always be the wrap-mode one, cancelled rows included.
    Select({"C"});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answers.back() << " from " << c.before);
        ASSERT_EQ(kSuccess, Front().Model().SetWrap(Item("C"), c.before));
        EXPECT_EQ(c.status, RunWith(c.answers).status);
        EXPECT_EQ(c.after, Item("C").wrap);
        EXPECT_EQ("IStandOff::mode?", host->SnipRunQuestions().Asked().back().prompt);
    }
    EXPECT_REFERENCES_BALANCED(check);
}

// C is alone, so there is nothing to cut. B ends story 0's thread AB, so the cut goes in front of
// B and leaves A and B on their own.
TEST_F(ManipulateTextFrameRunnerTest, UnlinkingCutsAfterTheFrameOrInFrontOfIt) {
    Select({"C"});
    EXPECT_EQ(kFailure, RunWith({5}).status) << "alone in its thread";
    Select({"B"});
    EXPECT_EQ(kSuccess, RunWith({5}).status);
    EXPECT_EQ("A", Thread("A"));
    EXPECT_EQ("B", Thread("B"));
    EXPECT_REFERENCES_BALANCED(check);
}

// L's story is locked, so the frame made for it cannot be threaded and the run fails. C's story
// gains a second frame.
TEST_F(ManipulateTextFrameRunnerTest, AFrameThatCouldNotBeThreadedFailsTheRun) {
    Select({"L"});
    EXPECT_EQ(kFailure, RunWith({3}).status);
    Select({"C"});
    EXPECT_EQ(kSuccess, RunWith({3}).status);
    EXPECT_EQ(2u, Item("C").children.front()->story->frames.size());
    EXPECT_REFERENCES_BALANCED(check);
}

// Choice 10 selects text in A. In {11, 2}, A shows characters 0 and 1 of "abc", so text index 2 is
// shown by B, which becomes the selected item.
TEST_F(ManipulateTextFrameRunnerTest, TheSelectionOperationsWorkOnTheContextsSelection) {
    Select({"A"});
    EXPECT_EQ(kSuccess, RunWith({10}).status);
    EXPECT_TRUE(host->GetSession().CurrentSelection().HasText());
    Select({"A"});
    EXPECT_EQ(kSuccess, RunWith({11, 2}).status);
    const UIDList selected = host->GetSession().CurrentSelection().PageItems();
    ASSERT_EQ(1, selected.Length());
    EXPECT_EQ(Item("B").Uid(), selected.At(0));
    EXPECT_REFERENCES_BALANCED(check);
}

// Each operation, chosen through the panel, is named in the log and does its own work.
TEST_F(ManipulateTextFrameRunnerTest, EachOperationIsNamedAndChangesWhatItShould) {
    // The effect of a run that changes nothing, before the selected ids are added.
    const std::string unchanged = "threads ABD C | C columns 1 inset 0,0,0,0 wrap 0 | selected";
    const struct {
        const char* selected;
        std::vector<int32> answers;
        ErrorCode status;
        size_t lines;
        const char* first;
        std::string effect;
    } cases[] = {
        {"C", {0}, kSuccess, 6, "Inspect text frame", unchanged + " C"},
        {"C", {1}, kSuccess, 4, "Inspect frame list", unchanged + " C"},
        {"B", {2}, kSuccess, 2, "Inspect text in frame", unchanged + " B"},
        {"D",
         {3},
         kSuccess,
         1,
         "Create and link text frame",
         "threads ABDframe-1 C | C columns 1 inset 0,0,0,0 wrap 0 | selected D"},
        {"B",
         {4},
         kSuccess,
         1,
         "Delete text frame",
         "threads AD C | C columns 1 inset 0,0,0,0 wrap 0 | selected"},
        {"A",
         {5},
         kSuccess,
         1,
         "Unlink text frame",
         "threads A C BD | C columns 1 inset 0,0,0,0 wrap 0 | selected A"},
        {"D",
         {5},
         kSuccess,
         1,
         "Unlink text frame",
         "threads AB C D | C columns 1 inset 0,0,0,0 wrap 0 | selected D"},
        {"B", {6}, kSuccess, 4, "Inspect linked text frames", unchanged + " B"},
        {"C",
         {7},
         kSuccess,
         1,
         "Increment number of columns",
         "threads ABD C | C columns 2 inset 0,0,0,0 wrap 0 | selected C"},
        {"C",
         {8},
         kSuccess,
         2,
         "Increment text inset",
         "threads ABD C | C columns 1 inset 4,4,4,4 wrap 0 | selected C"},
        {"C",
         {9, 4},
         kSuccess,
         1,
         "Change text wrap mode",
         "threads ABD C | C columns 1 inset 0,0,0,0 wrap 6 | selected C"},
        {"B", {10}, kSuccess, 1, "Select text in frame", unchanged + " text 3-6"},
        {"A", {11, 7}, kSuccess, 1, "Select frame displaying TextIndex", unchanged + " D"},
        {"C",
         {12, 0},
         kSuccess,
         2,
         "Create linked story",
         "threads ABD C frame-1 | C columns 1 inset 0,0,0,0 wrap 0 | selected C"},
    };
    // Each case reopens kThreeFrameThread, so no case sees what an earlier one changed. A shows
    // characters 0 to 2, B shows 3 to 5 and D shows the rest. This is why selecting text in B
    // gives 3-6 and index 7 selects D. Unlinking A cuts after it, leaving A and BD, while
    // unlinking D, the last frame, cuts in front of it.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " on " << c.selected);
        OpenAfresh(kThreeFrameThread);
        Select({c.selected});
        const sim::SnipRunOutcome outcome = RunWith(c.answers);
        EXPECT_EQ(c.status, outcome.status);
        ASSERT_FALSE(outcome.log.empty());
        EXPECT_EQ(c.first, outcome.log[0]);
        EXPECT_EQ(c.lines, outcome.log.size());
        EXPECT_EQ(c.effect, Effect());
    }
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ManipulateTextFrameRunnerTest, ItIsOfferedExceptInTwoEditionsOfTheLocale) {
    const struct {
        PMLocaleId locale;
        bool available;
    } cases[] = {{0x0101, true}, {0x0201, false}, {0xFF01, false},  {0x0301, true},
                 {0x0002, true}, {0x01FF, true},  {0x12FF05, false}};
    // Each locale is set on the host in turn, and IsAvailable's result, turned into a bool, must
    // match the row.
    for (const auto& c : cases) {
        host->SetLocale(c.locale);
        EXPECT_EQ(c.available, runner.IsAvailable() != 0) << std::hex << c.locale;
    }
}

// A run of each operation gives back every reference and ends every sequence, whatever host call
// fails or throws.
TEST_F(ManipulateTextFrameRunnerTest, ARunOfEachOperationSurvivesEveryHostFault) {
    // Every operation index 0 to 12 is run, with second answers where a second question follows.
    // Choice 12 appears twice to cover both of its second answers.
    const std::vector<int32> runs[] = {{0}, {1}, {2},    {3},  {4},     {5},     {6},
                                       {7}, {8}, {9, 4}, {10}, {11, 2}, {12, 0}, {12, 1}};
    for (const std::vector<int32>& answers : runs) {
        SCOPED_TRACE(testing::Message() << "operation " << answers[0]);
        sim::BossRef context;
        testing_support::SweepHostFaults(
            [&] {
                // The previous pass's context is dropped before the document is reopened, so each
                // pass starts holding no context.
                context = sim::BossRef();
                OpenAfresh(kDocument);
                Select({"A"});
                Answer(answers);
                // The context is built after Select and Answer, so it offers A and the run finds
                // its answers queued.
                context = sim::MakeSnipRunContext(host->GetSession(), {true, false, false});
            },
            [&] { runner.Run(context.get()); });
    }
}

}  // namespace
