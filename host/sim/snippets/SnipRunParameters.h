#pragma once
// The snippet-runner panel's parameter utility (0x5D506): each question takes the next answer a
// test queued; with none queued, the user cancels.
#include <deque>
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
};

class SnipRunParameters {
public:
    SnipRunParameters();
    SnipRunParameters(const SnipRunParameters&) = delete;
    SnipRunParameters& operator=(const SnipRunParameters&) = delete;

    void QueueAnswer(int32 value) { answers_.push_back(QueuedAnswer{false, value}); }
    void QueueCancel() { answers_.push_back(QueuedAnswer{true, 0}); }
    void ClearAnswers() { answers_.clear(); }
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
    };
    BossRef utility_;
    std::deque<QueuedAnswer> answers_;
    std::vector<SnipRunQuestion> asked_;
    bool lastCancelled_ = false;
};

}  // namespace sim
