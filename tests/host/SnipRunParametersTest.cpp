#include <gtest/gtest.h>

#include "FaultInjection.h"
#include "Host.h"
#include "ISnipRunParameterUtilities.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace {

TEST(SnipRunParametersTest, EachQuestionTakesTheNextQueuedAnswerAndNoneLeftCancels) {
    sim::Host host{sim::HostOptions{}};
    host.SnipRunQuestions().QueueAnswer(2);
    host.SnipRunQuestions().QueueCancel();
    host.SnipRunQuestions().QueueAnswer(42);
    InterfacePtr<ISnipRunParameterUtilities> ask(static_cast<ISnipRunParameterUtilities*>(
        UtilsBoss::QueryUtils(ISnipRunParameterUtilities::kDefaultIID)));
    ASSERT_TRUE(ask);
    const K2Vector<PMString> choices{PMString("a"), PMString("b"), PMString("c")};

    EXPECT_EQ(2, ask->GetChoice(PMString("which?"), choices, 1));
    EXPECT_FALSE(ask->WasDialogCancelled());
    EXPECT_EQ(1, ask->GetChoice(PMString("again?"), choices, 1));
    EXPECT_TRUE(ask->WasDialogCancelled());
    EXPECT_EQ(42, ask->GetInt(PMString("how many?"), 5, 0, 100));
    EXPECT_FALSE(ask->WasDialogCancelled());
    EXPECT_EQ(5, ask->GetInt(PMString("more?"), 5, 0, 100));
    EXPECT_TRUE(ask->WasDialogCancelled());

    const auto& asked = host.SnipRunQuestions().Asked();
    ASSERT_EQ(4u, asked.size());
    EXPECT_EQ("which?", asked[0].prompt);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), asked[0].choices);
    EXPECT_EQ(1, asked[0].defaultValue);
    EXPECT_EQ(0, asked[2].lowest);
    EXPECT_EQ(100, asked[2].highest);
}

}  // namespace

// A question the host could not put to the user reads as cancelled, even after a question that
// was answered.
TEST(SnipRunParametersTest, AQuestionThatFailsReadsAsCancelled) {
    sim::Host host{sim::HostOptions{}};
    InterfacePtr<ISnipRunParameterUtilities> ask(static_cast<ISnipRunParameterUtilities*>(
        UtilsBoss::QueryUtils(ISnipRunParameterUtilities::kDefaultIID)));
    ASSERT_TRUE(ask);
    const K2Vector<PMString> choices{PMString("a"), PMString("b")};
    for (bool choice : {true, false}) {
        SCOPED_TRACE(choice ? "choice" : "number");
        host.SnipRunQuestions().QueueAnswer(1);
        EXPECT_EQ(1, ask->GetChoice(PMString("first?"), choices, 0));
        ASSERT_FALSE(ask->WasDialogCancelled());
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(
            choice ? "ISnipRunParameterUtilities::GetChoice" : "ISnipRunParameterUtilities::GetInt",
            1, hostsdk::FaultMode::kFail);
        if (choice) {
            EXPECT_EQ(0, ask->GetChoice(PMString("second?"), choices, 0));
        } else {
            EXPECT_EQ(3, ask->GetInt(PMString("second?"), 3, 0, 9));
        }
        hostsdk::ResetFaults();
        EXPECT_TRUE(ask->WasDialogCancelled());
    }
}
