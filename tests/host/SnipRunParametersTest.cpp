/*
 * Drives the snippet runner's question utilities against the host's queue of scripted answers.
 * Each GetChoice or GetInt takes the next queued answer. A queued cancel, an empty queue or an
 * injected failure returns the question's default and makes WasDialogCancelled true. Typed answers
 * are read by the kind of question: a choice by its exact text or its index, a number as plain
 * decimal inside the question's range. The host records every question asked, with its answer or
 * "cancel", and lists each typed answer it rejected.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FaultInjection.h"
#include "Host.h"
#include "ISnipRunParameterUtilities.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace {

TEST(SnipRunParametersTest, EachQuestionTakesTheNextQueuedAnswerAndNoneLeftCancels) {
    sim::Host host{sim::HostOptions{}};
    // Answers are taken in the order queued: 2, then a cancel, then 42.
    host.SnipRunQuestions().QueueAnswer(2);
    host.SnipRunQuestions().QueueCancel();
    host.SnipRunQuestions().QueueAnswer(42);
    InterfacePtr<ISnipRunParameterUtilities> ask(static_cast<ISnipRunParameterUtilities*>(
        UtilsBoss::QueryUtils(ISnipRunParameterUtilities::kDefaultIID)));
    ASSERT_TRUE(ask);
    const K2Vector<PMString> choices{PMString("a"), PMString("b"), PMString("c")};

    EXPECT_EQ(2, ask->GetChoice(PMString("which?"), choices, 1));
    EXPECT_FALSE(ask->WasDialogCancelled());
    // The queued cancel yields the default 1, not a choice.
    EXPECT_EQ(1, ask->GetChoice(PMString("again?"), choices, 1));
    EXPECT_TRUE(ask->WasDialogCancelled());
    EXPECT_EQ(42, ask->GetInt(PMString("how many?"), 5, 0, 100));
    EXPECT_FALSE(ask->WasDialogCancelled());
    // The queue is empty by now, so the default 5 comes back cancelled.
    EXPECT_EQ(5, ask->GetInt(PMString("more?"), 5, 0, 100));
    EXPECT_TRUE(ask->WasDialogCancelled());

    const auto& asked = host.SnipRunQuestions().Asked();
    // Cancelled and unanswered questions are recorded too; entry 2 is the GetInt question, which
    // keeps its range.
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
    // Each pass first answers a question so the cancelled flag starts false, then makes the next
    // call of the matching method fail.
    for (bool choice : {true, false}) {
        SCOPED_TRACE(choice ? "choice" : "number");
        host.SnipRunQuestions().QueueAnswer(1);
        EXPECT_EQ(1, ask->GetChoice(PMString("first?"), choices, 0));
        ASSERT_FALSE(ask->WasDialogCancelled());
        // Cleared first so that no fault from the last pass is still armed when this one is set.
        hostsdk::ResetFaults();
        hostsdk::InjectFaultAt(
            choice ? "ISnipRunParameterUtilities::GetChoice" : "ISnipRunParameterUtilities::GetInt",
            1, hostsdk::FaultMode::kFail);
        if (choice) {
            EXPECT_EQ(0, ask->GetChoice(PMString("second?"), choices, 0));
        } else {
            EXPECT_EQ(3, ask->GetInt(PMString("second?"), 3, 0, 9));
        }
        // Cleared before the flag is read and before the next pass queues its answer.
        hostsdk::ResetFaults();
        EXPECT_TRUE(ask->WasDialogCancelled());
    }
}

TEST(SnipRunParametersTest, TypedAnswersNameAChoiceByItsTextOrIndexOrGiveANumber) {
    sim::Host host{sim::HostOptions{}};
    InterfacePtr<ISnipRunParameterUtilities> ask(static_cast<ISnipRunParameterUtilities*>(
        UtilsBoss::QueryUtils(ISnipRunParameterUtilities::kDefaultIID)));
    // "7" is both the text of choice 2 and an index past the end, so reading by text and by index
    // can be told apart.
    const K2Vector<PMString> choices{PMString("a"), PMString("b c"), PMString("7")};
    const struct {
        const char* typed;
        bool choice;
        int32 value;  // -99: cancelled
        const char* recorded;
    } cases[] = {
        {"b c", true, 1, "b c"},      {"2", true, 2, "7"},
        {"7", true, 2, "7"},          {"3", true, -99, "cancel"},
        {"-1", true, -99, "cancel"},  {"cancel", true, -99, "cancel"},
        {"x", true, -99, "cancel"},   {"", true, -99, "cancel"},
        {"42", false, 42, "42"},      {"0", false, 0, "0"},
        {"99", false, 99, "99"},      {"100", false, -99, "cancel"},
        {"-5", false, -99, "cancel"}, {"b c", false, -99, "cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed answer is read as the question asks: by choice text or index for GetChoice, as
        // a number from 0 to 99 for GetInt.
        host.SnipRunQuestions().QueueTypedAnswer(c.typed);
        const int32 value = c.choice ? ask->GetChoice(PMString("which?"), choices, 0)
                                     : ask->GetInt(PMString("how many?"), 0, 0, 99);
        // Only an answered question's value is compared; a cancelled one is checked by its flag
        // and its recorded "cancel".
        EXPECT_EQ(c.value == -99, ask->WasDialogCancelled() != 0);
        if (c.value != -99) {
            EXPECT_EQ(c.value, value);
        }
        EXPECT_EQ(c.recorded, host.SnipRunQuestions().Asked().back().answer);
    }
    // One question past the queue adds the last problem.
    ask->GetChoice(PMString("left?"), choices, 0);
    // Each rejected answer is listed once, in order; an accepted answer and a typed "cancel" add
    // none.
    EXPECT_EQ((std::vector<std::string>{
                  "'3' answers no choice of \"which?\"", "'-1' answers no choice of \"which?\"",
                  "'x' answers no choice of \"which?\"", "'' answers no choice of \"which?\"",
                  "'100' is no whole number from 0 to 99 for \"how many?\"",
                  "'-5' is no whole number from 0 to 99 for \"how many?\"",
                  "'b c' is no whole number from 0 to 99 for \"how many?\"",
                  "\"left?\" was asked with no answer left"}),
              host.SnipRunQuestions().Problems());
}

// A minus is typed only for a question whose range reaches below zero, and only before a number
// other than 0; the rest is plain decimal as everywhere.
TEST(SnipRunParametersTest, ANegativeNumberIsTypedWithAMinusWhereTheRangeAllowsIt) {
    sim::Host host{sim::HostOptions{}};
    InterfacePtr<ISnipRunParameterUtilities> ask(static_cast<ISnipRunParameterUtilities*>(
        UtilsBoss::QueryUtils(ISnipRunParameterUtilities::kDefaultIID)));
    const struct {
        const char* typed;
        std::optional<int32> value;  // none: cancelled
    } cases[] = {
        {"-5", -5},
        {"-10", -10},
        {"10", 10},
        {"0", 0},
        {"-11", std::nullopt},
        {"-0", std::nullopt},
        {"-05", std::nullopt},
        {"+5", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"-", std::nullopt},
        {"5-", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        host.SnipRunQuestions().QueueTypedAnswer(c.typed);
        // The range -10 to 10 admits a minus; a rejected answer returns the default 7 as
        // cancelled, which the value_or below expects.
        const int32 value = ask->GetInt(PMString("offset?"), 7, -10, 10);
        EXPECT_EQ(!c.value, ask->WasDialogCancelled() != 0);
        EXPECT_EQ(c.value.value_or(7), value);
    }
}
