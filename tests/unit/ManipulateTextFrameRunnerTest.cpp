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

class ManipulateTextFrameRunnerTest : public SnippetTest {
protected:
    ManipulateTextFrameRunnerTest() { Open(kDocument); }

    void Select(std::initializer_list<const char*> ids) {
        UIDList items(&Front().GetDataBase());
        for (const char* id : ids) items.Append(Item(id).Uid());
        ASSERT_TRUE(host->GetSession().CurrentSelection().SelectPageItems(items));
    }
    // Runs the runner through the panel on what is selected, answering its questions in order.
    sim::SnipRunOutcome RunWith(std::initializer_list<int32> answers) {
        Answer(answers);
        sim::BossRef context = sim::MakeSnipRunContext(
            host->GetSession(), sim::OffersOfSelection(host->GetSession().CurrentSelection()));
        return host->SnipRunPanel().Run(runner, context.get());
    }
    size_t Asked() { return host->SnipRunQuestions().Asked().size(); }

    _SnpRunnerManipulateTextFrame& runner = TheManipulateTextFrameRunner;
    testing_support::ReferenceCheck check;
};

TEST_F(ManipulateTextFrameRunnerTest, OnlyOneSelectedTextFrameLetsItRun) {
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
        EXPECT_TRUE(runner.CanRun(one.get()));
    }
    EXPECT_REFERENCES_BALANCED(check);
}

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

TEST_F(ManipulateTextFrameRunnerTest, UnlinkingCutsAfterTheFrameOrInFrontOfIt) {
    Select({"C"});
    EXPECT_EQ(kFailure, RunWith({5}).status) << "alone in its thread";
    Select({"B"});
    EXPECT_EQ(kSuccess, RunWith({5}).status);
    EXPECT_EQ("A", Thread("A"));
    EXPECT_EQ("B", Thread("B"));
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ManipulateTextFrameRunnerTest, AFrameThatCouldNotBeThreadedFailsTheRun) {
    Select({"L"});
    EXPECT_EQ(kFailure, RunWith({3}).status);
    Select({"C"});
    EXPECT_EQ(kSuccess, RunWith({3}).status);
    EXPECT_EQ(2u, Item("C").children.front()->story->frames.size());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ManipulateTextFrameRunnerTest, TheSelectionOperationsWorkOnTheContextsSelection) {
    Select({"A"});
    EXPECT_EQ(kSuccess, RunWith({10}).status);
    EXPECT_TRUE(host->GetSession().CurrentSelection().HasText());
    Select({"A"});
    EXPECT_EQ(kSuccess, RunWith({11, 2}).status);
    EXPECT_EQ(Item("B").Uid(), host->GetSession().CurrentSelection().PageItems().At(0));
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(ManipulateTextFrameRunnerTest, ItIsOfferedExceptInTwoEditionsOfTheLocale) {
    const struct {
        PMLocaleId locale;
        bool available;
    } cases[] = {{0x0101, true}, {0x0201, false}, {0xFF01, false},  {0x0301, true},
                 {0x0002, true}, {0x01FF, true},  {0x12FF05, false}};
    for (const auto& c : cases) {
        host->SetLocale(c.locale);
        EXPECT_EQ(c.available, runner.IsAvailable() != 0) << std::hex << c.locale;
    }
}

// A run of each operation gives back every reference and ends every sequence, whatever host call
// fails or throws.
TEST_F(ManipulateTextFrameRunnerTest, ARunOfEachOperationSurvivesEveryHostFault) {
    const std::vector<int32> runs[] = {{0}, {1}, {2},    {3},  {4},     {5},     {6},
                                       {7}, {8}, {9, 4}, {10}, {11, 2}, {12, 0}, {12, 1}};
    for (const std::vector<int32>& answers : runs) {
        SCOPED_TRACE(testing::Message() << "operation " << answers[0]);
        sim::BossRef context;
        testing_support::SweepHostFaults(
            [&] {
                context = sim::BossRef();
                OpenAfresh(kDocument);
                Select({"A"});
                Answer(answers);
                context = sim::MakeSnipRunContext(host->GetSession(), {true, false, false});
            },
            [&] { runner.Run(context.get()); });
    }
}

}  // namespace
