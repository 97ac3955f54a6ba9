#pragma once
// The snippet-runner panel's parameter utility (0x5D506): each question takes the next answer
// queued; with none queued, the user cancels.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Boss.h"
#include "StandInIDs.h"

namespace sim {

struct SnipRunQuestion {
    std::string prompt;
    std::vector<std::string> choices;  // empty for a whole number
    int32 defaultValue = 0;
    int32 lowest = 0;
    int32 highest = 0;
    std::string answer;  // as the user gave it: a choice's text, a number, or "cancel"
};

class SnipRunParameters {
public:
    SnipRunParameters();
    SnipRunParameters(const SnipRunParameters&) = delete;
    SnipRunParameters& operator=(const SnipRunParameters&) = delete;

    void QueueAnswer(int32 value) { answers_.push_back(QueuedAnswer{false, value, {}}); }
    void QueueCancel() { answers_.push_back(QueuedAnswer{true, 0, {}}); }
    // An answer as a person types it: a choice by its index or its text, a whole number within
    // the question's range, or "cancel"; one that fits no question (an empty one among them)
    // cancels it and is recorded as a problem.
    void QueueTypedAnswer(const std::string& typed);
    void ClearAnswers() { answers_.clear(); }
    size_t AnswersLeft() const { return answers_.size(); }
    // Questions asked with no answer left, or answered with what does not fit them.
    const std::vector<std::string>& Problems() const { return problems_; }
    const std::vector<SnipRunQuestion>& Asked() const { return asked_; }
    const BossRef& Utility() const { return utility_; }

    // The answer to a question just asked (recorded), and whether it was cancelled.
    int32 Reply(SnipRunQuestion question, int32 fallback);
    // A question the host could not put to the user: it reads as cancelled.
    int32 NotAsked(int32 fallback);
    bool LastCancelled() const { return lastCancelled_; }

private:
    struct QueuedAnswer {
        bool cancel;
        int32 value;
        std::optional<std::string> typed;  // resolved against the question; none for the others
    };
    // The value a typed answer gives the question, or nothing when it fits none.
    static std::optional<int32> Resolve(const std::string& typed, const SnipRunQuestion& question);
    BossRef utility_;
    std::deque<QueuedAnswer> answers_;
    std::vector<SnipRunQuestion> asked_;
    std::vector<std::string> problems_;
    bool lastCancelled_ = false;
};

}  // namespace sim
