// The text-frame snippet's settings operations: columns, inset, text wrap.
#include <gtest/gtest.h>

#include "SnippetFixture.h"
#include "snippets/SnpManipulateTextFrame.h"
#include "support/HostFaultSweep.h"
#include "support/ReferenceCheck.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kDocument =
    R"({"format": 1, "spreads": [{"pages": [{"width": 800, "height": 600}],
  "items": [
    {"kind": "text", "id": "T", "bounds": [0, 0, 120, 60], "story": 0, "columns": 2},
    {"kind": "text", "id": "I", "bounds": [0, 100, 120, 160], "story": 1, "inset": [1, 2, 3, 4]},
    {"kind": "rectangle", "id": "R", "bounds": [300, 200, 310, 210]}]}],
  "stories": [{"text": "0123456789"}, {"text": "xy"}]})";

class TextFrameSettingsTest : public SnippetTest {
protected:
    TextFrameSettingsTest() { Open(kDocument); }

    SnpManipulateTextFrame frame;
    testing_support::ReferenceCheck check;
};

TEST_F(TextFrameSettingsTest, OneMoreColumnLeavesTheOtherColumnSettingsAsTheyWere) {
    EXPECT_EQ(kSuccess, frame.IncrementNumberOfColumns(Ref("T")));
    EXPECT_EQ(3u, Content("T").children.size());
    // Only the column count is set; -1 in the other three fields leaves those settings as they
    // were.
    EXPECT_EQ((sim::TextColumnSettings{3, -1.0, -1, -1.0}),
              host->HostCommands().ProcessedColumnSettings().back());
    EXPECT_EQ(Ref("T").GetUID(), host->HostCommands().Processed().back().items.At(0))
        << "the command works on the graphic frame";
    EXPECT_EQ(kFailure, frame.IncrementNumberOfColumns(Ref("R")));
    // The right UID without a database still fails.
    EXPECT_EQ(kFailure, frame.IncrementNumberOfColumns(UIDRef(nullptr, Ref("T").GetUID())));
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(TextFrameSettingsTest, EachRunWidensTheInsetOnEverySideAndLogsTheOneBefore) {
    EXPECT_EQ(kSuccess, frame.IncrementTextInset(Ref("T"), 4.0));
    EXPECT_EQ(PMRect(4, 4, 4, 4), Item("T").inset);
    EXPECT_EQ(kSuccess, frame.IncrementTextInset(Ref("T"), 4.0));
    EXPECT_EQ(PMRect(8, 8, 8, 8), Item("T").inset);
    EXPECT_EQ(kSuccess, frame.IncrementTextInset(Ref("I"), 4.0));
    EXPECT_EQ(PMRect(5, 6, 7, 8), Item("I").inset);
    EXPECT_EQ((sim::TextInsetSettings{6.0, PMRect(5, 6, 7, 8)}),
              host->HostCommands().ProcessedInsetSettings().back())
        << "the single inset value is the new top";
    EXPECT_EQ((Lines{"rectInset 0.000000, 0.000000, 0.000000, 0.000000",
                     "rectInset 4.000000, 4.000000, 4.000000, 4.000000",
                     "rectInset 1.000000, 2.000000, 3.000000, 4.000000"}),
              TakeLog());
    // The columns are laid out again, none of their settings changed.
    EXPECT_EQ((sim::TextColumnSettings{-1, -1.0, -1, -1.0}),
              host->HostCommands().ProcessedColumnSettings().back());
    // With 8 on every side, T's 60-point height leaves 60 - 8 = 52 for the bottom, and the first
    // of its two columns ends at 60.
    EXPECT_EQ(PMRect(8, 8, 60, 52), Content("T").children[0]->inner);
    EXPECT_REFERENCES_BALANCED(check);
}

// Adding 70 on each side asks 140 points per axis of a 120 by 60 frame. It is refused after one
// processed command, so the column command is never sent.
TEST_F(TextFrameSettingsTest, AnInsetTheFrameCannotTakeIsRefusedWithoutTheColumnCommand) {
    const size_t processed = host->HostCommands().Processed().size();
    EXPECT_EQ(kFailure, frame.IncrementTextInset(Ref("T"), 70.0));
    EXPECT_EQ(PMRect(), Item("T").inset);
    EXPECT_EQ(processed + 1, host->HostCommands().Processed().size());
    EXPECT_EQ(kFailure, frame.IncrementTextInset(Ref("R"), 4.0));
    // R logs nothing, so the one line is T's inset before the refused change.
    EXPECT_EQ(Lines{"rectInset 0.000000, 0.000000, 0.000000, 0.000000"}, TakeLog());
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(TextFrameSettingsTest, AWrapModeIsSetUnlessTheFrameAlreadyHasIt) {
    EXPECT_EQ(kSuccess, frame.ChangeTextWrapMode(Ref("T"), 6));
    EXPECT_EQ(6, Item("T").wrap);
    EXPECT_EQ(kFailure, frame.ChangeTextWrapMode(Ref("T"), 6));
    EXPECT_EQ(kFailure, frame.ChangeTextWrapMode(Ref("I"), 0)) << "0 already";
    EXPECT_EQ(kSuccess, frame.ChangeTextWrapMode(Ref("T"), 0));
    EXPECT_EQ(0, Item("T").wrap);
    EXPECT_REFERENCES_BALANCED(check);
}

TEST_F(TextFrameSettingsTest, EveryOperationGivesBackWhatItTookWhateverTheHostDoes) {
    using Operation = ErrorCode (*)(SnpManipulateTextFrame&, const UIDRef&);
    const Operation operations[] = {
        [](SnpManipulateTextFrame& f, const UIDRef& t) { return f.IncrementNumberOfColumns(t); },
        [](SnpManipulateTextFrame& f, const UIDRef& t) { return f.IncrementTextInset(t, 4.0); },
        [](SnpManipulateTextFrame& f, const UIDRef& t) { return f.ChangeTextWrapMode(t, 3); },
    };
    for (Operation operation : operations) {
        UIDRef target;
        testing_support::SweepHostFaults(
            [&] {
                // Reopened before each run, because the settings operations change the document
                // and every run must start from the same frame.
                OpenAfresh(kDocument);
                target = Ref("T");
            },
            [&] { operation(frame, target); });
    }
}

}  // namespace
