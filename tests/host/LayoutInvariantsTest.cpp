// The layout model's invariants: the check names each way a model can be broken, and the tests
// that switch it on fail on the change that broke it.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CmdUtils.h"
#include "Host.h"
#include "ICommand.h"
#include "IGraphicFrameData.h"
#include "InterfacePtr.h"
#include "layout/LayoutInvariants.h"
#include "layout/LayoutModel.h"
#include "support/LayoutFixture.h"
#include "support/LayoutInvariantCheck.h"

namespace {

using testing::HasSubstr;

// Story 0 ("a", a surrogate pair, "b") over A (span 1) and B; story 1 ("xy") in C, of two
// columns, anchoring the rectangle K and the text frame Q, which shows story 2; a rectangle R.
constexpr const char* kDocument = R"({"format": 1,
  "spreads": [{"pages": [{"width": 600, "height": 400}], "items": [
    {"kind": "text", "id": "A", "bounds": [0, 0, 100, 50], "story": 0, "span": 1},
    {"kind": "text", "id": "B", "bounds": [110, 0, 210, 50], "story": 0},
    {"kind": "text", "id": "C", "bounds": [0, 100, 100, 150], "story": 1, "columns": 2},
    {"kind": "rectangle", "id": "R", "bounds": [0, 200, 10, 210]}]}],
  "stories": [{"text": "a\ud83d\ude00b"},
              {"text": "xy", "anchored": [{"kind": "rectangle", "id": "K", "bounds": [1, 1, 2, 2]},
                                          {"kind": "text", "id": "Q", "bounds": [3, 3, 9, 9], "story": 2}]},
              {"text": "q"}]})";

// Fixture that opens a fresh copy of kDocument each time a test calls Open, closing every document
// opened before.
class LayoutInvariantsTest : public testing::Test {
protected:
    sim::LayoutModel& Open() {
        sim::Session& session = host_.GetSession();
        while (!session.Documents().empty()) session.CloseDocument(*session.Documents().back());
        return session.OpenDocument(testing_support::LayoutFromJSON(kDocument)).Model();
    }

    sim::Host host_{sim::HostOptions{}};
};

TEST_F(LayoutInvariantsTest, NamesEachWayAModelCanBeBroken) {
    using Model = sim::LayoutModel;
    const auto item = [](Model& model, const char* id) -> sim::LayoutNode& {
        return testing_support::ItemWithId(model, id);
    };
    const auto content = [&](Model& model, const char* id) -> sim::LayoutNode& {
        return *item(model, id).children.front();
    };
    // A shows the story up to the start, B what follows, each in its one column.
    const auto showInB = [&](Model& model, int32 start, int32 span) {
        // Sets each frame together with its only column, so that just the rule under test breaks.
        // Story 0 has 5 units: "a", a surrogate pair, "b" and the final character. showInB(1, 3)
        // makes A show 0+1 and B show 1+3, so 4 of the 5 units are shown. showInB(2, 3) starts B
        // at 2, on the pair's low surrogate.
        sim::LayoutNode& a = content(model, "A");
        sim::LayoutNode& b = content(model, "B");
        a.textSpan = a.children[0]->textSpan = start;
        b.textStart = b.children[0]->textStart = start;
        b.textSpan = b.children[0]->textSpan = span;
    };
    // Q's anchor passes to the story Q shows.
    const auto anchorQInItsOwnStory = [](Model& model) {
        // Takes Q's anchor, the last one that story 1 holds, and gives it to story 2, the story Q
        // itself shows. This one change breaks two rules, so two cases use it.
        sim::LayoutNode* anchor = model.Stories()[1]->anchored.back();
        model.Stories()[1]->anchored.pop_back();
        anchor->story = model.Stories()[2];
        model.Stories()[2]->anchored.push_back(anchor);
    };
    // Messages are matched by substring only, so a case passes whatever else the broken model also
    // reports. A is 100 wide, so its inset of 60 + 41 = 101 does not fit, and R's three bad bounds
    // are infinite, NaN and inverted.
    const struct {
        const char* broken;
        std::function<void(Model&)> breakIt;
    } cases[] = {
        {"'s frame list is not the multi-column items of the frames showing it",
         [](Model& model) { model.Stories()[0]->frames.pop_back(); }},
        {"'s frame items are not the columns of its frames in thread order",
         [](Model& model) { model.Stories()[1]->frameItems.pop_back(); }},
        {"has a column that is no frame item of its story",
         [&](Model& model) { content(model, "C").children[1]->story = model.Stories()[0]; }},
        {"is shown by no frame", [](Model& model) { model.Stories()[1]->frames.clear(); }},
        {"does not start where the one before it ends",
         [&](Model& model) { ++content(model, "B").textStart; }},
        {"a column of object", [&](Model& model) { ++content(model, "C").children[1]->textStart; }},
        {"its frames show 4 of its 5 characters", [&](Model& model) { showInB(model, 1, 3); }},
        {"starts inside a surrogate pair", [&](Model& model) { showInB(model, 2, 3); }},
        {"has bounds out of range",
         [&](Model& model) { item(model, "R").inner = PMRect(0, 0, HUGE_VAL, 1); }},
        {"has bounds out of range",
         [&](Model& model) { item(model, "R").inner = PMRect(0, 0, std::nan(""), 1); }},
        {"has bounds out of range",
         [&](Model& model) { item(model, "R").inner = PMRect(10, 0, 0, 10); }},
        {"has an inset that does not fit it",
         [&](Model& model) { item(model, "A").inset = PMRect(60, 0, 41, 0); }},
        {"was removed but is still in the layout",
         [&](Model& model) { item(model, "R").removed = true; }},
        {"is in no spread and no story",
         [&](Model& model) { std::erase(model.Spreads()[0]->children, &item(model, "R")); }},
        {"holds an anchor that does not name it",
         [](Model& model) { model.Stories()[1]->anchored[0]->story = model.Stories()[0]; }},
        {"does not end with its final character",
         [](Model& model) { model.Stories()[1]->units.pop_back(); }},
        {"which anchors it in turn: anchored frames form a cycle", anchorQInItsOwnStory},
        {"reaches no spread through the first frames of the stories it is anchored in",
         anchorQInItsOwnStory},
    };
    // A freshly opened document breaks nothing, so each message below comes from its case's own
    // change.
    EXPECT_THAT(sim::BrokenInvariants(Open()), testing::IsEmpty());
    for (const auto& c : cases) {
        // Each case breaks its own fresh copy, so no case sees another case's damage.
        sim::LayoutModel& model = Open();
        c.breakIt(model);
        EXPECT_THAT(sim::BrokenInvariants(model), testing::Contains(HasSubstr(c.broken)));
    }
}

// Puts back the tests' check when a test has switched it off.
class CheckSwitchedOff {
public:
    // A null handler switches the check off. The destructor calls the helper that makes broken
    // layouts fail tests again, so the check comes back however the scope is left.
    CheckSwitchedOff() { sim::SetInvariantViolationHandler(nullptr); }
    ~CheckSwitchedOff() { testing_support::FailTestsOnBrokenLayouts(); }
};

// The failures that the statement adds to the running test, caught instead.
std::vector<std::string> FailuresOf(const std::function<void()>& statement) {
    testing::TestPartResultArray results;
    {
        // While the fake reporter lives, failures on this thread go into results instead of into
        // the running test. The inner block ends the reporter before the messages are read, so
        // later failures are reported as usual.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.push_back(results.GetTestPartResult(i).message());
    return failures;
}

TEST_F(LayoutInvariantsTest, AChangeOrCommandThatLeavesAModelBrokenFailsTheTest) {
    // The model below is broken on purpose, and the check must be on for the changes to report it.
    ASSERT_TRUE(sim::InvariantChecksOn()) << "the test programs switch the check on";
    sim::LayoutModel& model = Open();
    sim::LayoutNode& rectangle = testing_support::ItemWithId(model, "R");
    // Story 0's frame list loses an entry, so every later change leaves a broken model, even one
    // that never touches story 0.
    model.Stories()[0]->frames.pop_back();
    // SetWrap on R has nothing to do with story 0, yet the check after it looks at the whole model
    // and names the broken frame list.
    EXPECT_THAT(FailuresOf([&] { model.SetWrap(rectangle, 1); }),
                testing::ElementsAre(AllOf(HasSubstr("after SetWrap the layout is broken:"),
                                           HasSubstr("'s frame list is not"))));
    EXPECT_THAT(FailuresOf([&] { model.DamageFrames(*model.Stories()[1], 0); }),
                testing::ElementsAre(HasSubstr("after DamageFrames the layout is broken:")));
    // Processing a command with R as its item list takes the command path rather than a model
    // method, and it still adds a failure under the name delete. Contains is used because more
    // than one failure may be added.
    EXPECT_THAT(FailuresOf([&] {
                    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(0xF02));
                    UIDList items(rectangle.boss->GetDataBase());
                    items.Append(rectangle.Uid());
                    command->SetItemList(items);
                    CmdUtils::ProcessCommand(command.get());
                }),
                testing::Contains(HasSubstr("after delete the layout is broken:")));
    {
        const CheckSwitchedOff off;
        EXPECT_FALSE(sim::InvariantChecksOn());
        // With the check switched off, recomposing the still broken model adds no failure.
        EXPECT_THAT(FailuresOf([&] { model.Recompose(*model.Stories()[1]); }), testing::IsEmpty());
    }
    // Leaving the block has switched the check back on.
    EXPECT_TRUE(sim::InvariantChecksOn());
}

}  // namespace
