// The layout helper and the default set-up of a runner's context requirement.
#include <gtest/gtest.h>

#include "CommandSequences.h"
#include "FaultInjection.h"
#include "SnpRunnable.h"
#include "layout/LayoutModel.h"
#include "snippets/SDKLayoutHelper.h"
#include "snippets/SnipRunContext.h"
#include "support/HostFaultSweep.h"
#include "support/LayoutFixture.h"
#include "support/ReferenceCheck.h"
#include "support/TestHost.h"

namespace {

using testing_support::PlugInSource;
using testing_support::ReferenceCheck;
using testing_support::TestHost;

// A runner of any requirement, kept out of the registry.
class RequirementRunner : public SnpRunnable {
public:
    // With a null name the runner stays out of the registry, so any requirement can be tried
    // without disturbing the registered runners.
    explicit RequirementRunner(int32 requirement)
        : SnpRunnable(nullptr), requirement_(requirement) {}
    bool16 CanRun(IPMUnknown*) override { return 1; }
    ErrorCode Run(IPMUnknown*) override { return kSuccess; }
    // The value SetupContext goes by when it chooses which steps to take.
    int32 GetContextRequirement() override { return requirement_; }

private:
    int32 requirement_;
};

// One 100 by 100 page holding a 5 by 5 rectangle, opened in front for the cases that start with an
// open document.
constexpr const char* kOpenDocument =
    R"({"format": 1, "name": "open.ldoc", "spreads": [{"pages": [{"width": 100, "height": 100}],
        "items": [{"kind": "rectangle", "bounds": [0, 0, 5, 5]}]}]})";

TEST(SnippetContextTest, EachRequirementIsPreparedUnlessTheContextAlreadyMeetsIt) {
    struct Case {
        int32 requirement;
        bool openDocument;  // a document in front, its rectangle selected
        sim::RunContextOffers offers;
        ErrorCode status;
        size_t newDocuments;
        const char* made;  // what the new document's spread holds: r(ectangle) or t(ext frame)
        bool textSelected;
    };
    // Read by requirement: 0 and 1 make nothing. 2 makes a bare document unless one is open. 3
    // accepts an open document whose rectangle is selected, or else makes one with a rectangle. 4
    // and 6 accept their own offer, or else make a document with a text frame and select text. 5
    // always makes one. 7 and -1 fail and make nothing.
    const Case cases[] = {
        {0, false, {}, kSuccess, 0, "", false},
        {1, false, {}, kSuccess, 0, "", false},
        {2, true, {}, kSuccess, 0, "", false},
        {2, false, {}, kSuccess, 1, "", false},
        {3, true, {true, false, false}, kSuccess, 0, "", false},
        {3, false, {}, kSuccess, 1, "r", false},
        {4, false, {false, true, false}, kSuccess, 0, "", false},
        {4, false, {}, kSuccess, 1, "t", true},
        {5, false, {}, kSuccess, 1, "t", true},
        {6, false, {false, false, true}, kSuccess, 0, "", false},
        {6, false, {}, kSuccess, 1, "t", true},
        {7, false, {}, kFailure, 0, "", false},
        {-1, false, {}, kFailure, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "requirement " << c.requirement);
        TestHost host(PlugInSource::kLinkedIn);
        sim::Session& session = host->GetSession();
        if (c.openDocument) {
            sim::Document& open =
                session.OpenDocument(testing_support::LayoutFromJSON(kOpenDocument));
            session.CurrentSelection().SelectPageItems(UIDList(
                UIDRef(&open.GetDataBase(), open.Model().Spreads()[0]->children[1]->Uid())));
        }
        const size_t before = session.Documents().size();
        // The ReferenceCheck comes after the context is built, so the balance counts only
        // SetupContext.
        sim::BossRef context = sim::MakeSnipRunContext(session, c.offers);
        ReferenceCheck check;
        RequirementRunner runner(c.requirement);
        EXPECT_EQ(c.status, runner.SetupContext(context.get()));
        EXPECT_REFERENCES_BALANCED(check);
        // An ASSERT, because the lines below index into the new document.
        ASSERT_EQ(before + c.newDocuments, session.Documents().size());
        if (c.newDocuments == 0) continue;
        sim::Document& made = *session.Documents().back();
        EXPECT_EQ(&made, session.FrontDocument());
        EXPECT_EQ(1, session.LayoutWindowsOf(made));
        const sim::PageData& page = made.Layout().spreads[0].pages[0];
        // Every new document has a 612 by 792 page, and every item made on it has bounds 0, 0,
        // 100, 100.
        EXPECT_EQ(612, page.width);
        EXPECT_EQ(792, page.height);
        std::string kinds;
        for (const sim::ItemData& item : made.Layout().spreads[0].items) {
            kinds += item.kind == sim::ItemData::Kind::kText ? "t" : "r";
            EXPECT_EQ((sim::Bounds{0, 0, 100, 100}), item.bounds);
        }
        EXPECT_EQ(c.made, kinds);
        EXPECT_EQ(c.textSelected, session.CurrentSelection().HasText());
    }
}

TEST(SnippetContextTest, AWholeStoryAndATableAreAskedForAsTheRequirementSays) {
    TestHost host(PlugInSource::kLinkedIn);
    RequirementRunner whole(5);
    // A null context offers nothing, so requirement 5 makes its own document.
    whole.SetupContext(nullptr);
    // The new story holds only its final character: the caret stays, nothing more is selected.
    const sim::Selection& selection = host->GetSession().CurrentSelection();
    EXPECT_EQ(0, selection.TextRange().End());
    EXPECT_EQ(0x40000000, selection.Scope());
    hostsdk::ResetFaults();
    RequirementRunner table(6);
    table.SetupContext(nullptr);
    // Requirement 6 inserts exactly one table.
    EXPECT_EQ(1, hostsdk::HostCallCounts()["ITableUtils::InsertTable"]);
}

// Requirement 2 asks for a document and its window alone; the frame and text steps of the others
// follow whenever the new document has spreads, even when its layer cannot be found.
TEST(SnippetContextTest, TheStepsTakenAreTheRequirementsOwn) {
    TestHost host(PlugInSource::kLinkedIn);
    ReferenceCheck check;
    hostsdk::ResetFaults();
    RequirementRunner front(2);
    EXPECT_EQ(kSuccess, front.SetupContext(nullptr));
    // Requirement 2 opens one window and never reaches the spread list or the layer.
    EXPECT_EQ(1, hostsdk::HostCallCounts()["IOpenLayoutWinCmdData::QueryNewWindow"]);
    EXPECT_EQ(0, hostsdk::HostCallCounts()["ISpreadList::GetNthSpreadUID"]);
    EXPECT_EQ(0, hostsdk::HostCallCounts()["ISpread::QueryLayer"]);
    const struct {
        int32 requirement;
        const char* step;
    } cases[] = {{3, "IRectangleFrameUtils::CreateRectangleFrame"},
                 {4, "ITextRangeSelectionUtils::SelectTextRange"},
                 {5, "ISelectionScope::SetScope"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requirement);
        hostsdk::ResetFaults();
        // The layer lookup fails at its first call; each requirement must still succeed and take
        // its own step once, with no item placed on the spread.
        hostsdk::InjectFaultAt("ISpread::QueryLayer", 1, hostsdk::FaultMode::kFail);
        RequirementRunner runner(c.requirement);
        EXPECT_EQ(kSuccess, runner.SetupContext(nullptr));
        EXPECT_EQ(1, hostsdk::HostCallCounts()[c.step]);
        hostsdk::ResetFaults();
        EXPECT_TRUE(host->GetSession().FrontDocument()->Layout().spreads[0].items.empty());
    }
    // Checked after the loop, so the scope is the one the last case, requirement 5, set even
    // though its layer could not be found.
    EXPECT_EQ(0x40000000, host->GetSession().CurrentSelection().Scope());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST(SnippetContextTest, ANewDocumentIsWideWhenItsPagesAreAtLeastAsWideAsHigh) {
    TestHost host(PlugInSource::kLinkedIn);
    const struct {
        PMReal width, height;
        bool wide;
    } cases[] = {{612, 792, false}, {792, 612, true}, {500, 500, true}};
    for (const auto& c : cases) {
        SDKLayoutHelper layout;
        const UIDRef document = layout.CreateDocument(0, c.width, c.height, 1, 1, 0);
        EXPECT_TRUE(document.GetDataBase());
        const sim::NewDocumentSettings& asked = host->HostCommands().ProcessedNewDocuments().back();
        EXPECT_EQ(c.wide, asked.wide) << c.width << " x " << c.height;
        // Each margin is a twentieth of the page side: 612 by 792 gives left and right 30.6 and
        // top and bottom 39.6, as the first document checks below.
        EXPECT_EQ(PMRect(c.width / 20, c.height / 20, c.width / 20, c.height / 20), asked.margins);
        EXPECT_EQ(c.width, host->GetSession().FrontDocument()->Layout().spreads[0].pages[0].width);
    }
    EXPECT_DOUBLE_EQ(30.6, host->HostCommands().ProcessedNewDocuments().front().margins.Left());
    EXPECT_DOUBLE_EQ(39.6, host->HostCommands().ProcessedNewDocuments().front().margins.Top());
}

// Whatever host call fails or throws, the set-up gives back every reference and closes every
// command sequence.
TEST(SnippetContextTest, AFailingOrThrowingHostCallLeavesNothingHeld) {
    TestHost host(PlugInSource::kLinkedIn);
    RequirementRunner runner(5);
    testing_support::SweepHostFaults([] {}, [&] { runner.SetupContext(nullptr); });
}

}  // namespace
