/*
 * Answers the questions a snippet puts to the user. Each question takes the oldest queued answer,
 * resolves it against the question, and records the question along with the answer as given. The
 * outcome shows in three places: the return value, the lastCancelled_ flag read through
 * WasDialogCancelled, and the asked and problem lists. A question with nothing queued, or with a
 * typed answer that fits none of its answers, returns the caller's default and reads as cancelled.
 */
#include "snippets/SnipRunParameters.h"

#include "FaultInjection.h"
#include "ISnipRunParameterUtilities.h"
#include "PlainDecimal.h"

namespace sim {
namespace {

class ParameterUtilities final : public HostImpl<ISnipRunParameterUtilities> {
public:
    ParameterUtilities(Boss& boss, SnipRunParameters& parameters)
        : HostImpl(boss), parameters_(parameters) {}

    int32 GetChoice(const PMString& prompt, const K2Vector<PMString>& choices,
                    int32 defaultIndex) override {
        if (hostsdk::HostCallFails("ISnipRunParameterUtilities::GetChoice")) {
            return parameters_.NotAsked(defaultIndex);
        }
        SnipRunQuestion question{prompt.GetUTF8String(), {}, defaultIndex, 0, 0, ""};
        for (const PMString& choice : choices) question.choices.push_back(choice.GetUTF8String());
        // The index range runs from 0 to the count minus 1; with three choices, highest is 2, so
        // typed indexes are checked against 0 to 2.
        question.highest = static_cast<int32>(choices.size()) - 1;
        return parameters_.Reply(std::move(question), defaultIndex);
    }

    int32 GetInt(const PMString& prompt, int32 defaultValue, int32 lowest, int32 highest) override {
        if (hostsdk::HostCallFails("ISnipRunParameterUtilities::GetInt")) {
            return parameters_.NotAsked(defaultValue);
        }
        return parameters_.Reply({prompt.GetUTF8String(), {}, defaultValue, lowest, highest, ""},
                                 defaultValue);
    }

    bool16 WasDialogCancelled() override {
        // Reports the dialog as cancelled when the call is made to fail.
        if (hostsdk::HostCallFails("ISnipRunParameterUtilities::WasDialogCancelled")) return 1;
        return parameters_.LastCancelled();
    }

private:
    SnipRunParameters& parameters_;
};

// Why a typed answer fits no answer to the question.
std::string Misfit(const std::string& typed, const SnipRunQuestion& question) {
    // A question with no choices is a whole-number question, so the message names its bounds.
    if (question.choices.empty()) {
        return "'" + typed + "' is no whole number from " + std::to_string(question.lowest) +
               " to " + std::to_string(question.highest) + " for \"" + question.prompt + "\"";
    }
    return "'" + typed + "' answers no choice of \"" + question.prompt + "\"";
}

}  // namespace

SnipRunParameters::SnipRunParameters()
    : utility_(Boss::Create("snippet parameter utility", kSnipRunParameterUtilsBoss)) {
    utility_->Add<ParameterUtilities>(ISnipRunParameterUtilities::kDefaultIID, *this);
}

void SnipRunParameters::QueueTypedAnswer(const std::string& typed) {
    // Only the exact lowercase word cancels; "Cancel" is resolved like any other typed answer.
    if (typed == "cancel") {
        QueueCancel();
    } else {
        answers_.push_back(QueuedAnswer{false, 0, typed});
    }
}

std::optional<int32> SnipRunParameters::Resolve(const std::string& typed,
                                                const SnipRunQuestion& question) {
    // Choice text is matched before numbers, so a choice whose text is "1" wins over index 1.
    for (size_t i = 0; i < question.choices.size(); ++i) {
        if (question.choices[i] == typed) return static_cast<int32>(i);
    }
    // A person picks from the list, or types within the bounds the dialog shows.
    const std::optional<int64_t> value =
        ParsePlainDecimal(typed, question.lowest, question.highest);
    if (!value) return std::nullopt;
    return static_cast<int32>(*value);
}

int32 SnipRunParameters::Reply(SnipRunQuestion question, int32 fallback) {
    // Set first, so that every path which does not reach a fitting answer leaves the question
    // cancelled.
    lastCancelled_ = true;
    int32 value = fallback;
    if (answers_.empty()) {
        problems_.push_back("\"" + question.prompt + "\" was asked with no answer left");
        question.answer = "cancel";
    } else {
        const QueuedAnswer answer = answers_.front();
        answers_.pop_front();
        std::optional<int32> given;
        // An answer queued as an integer is used as it is, without checking it against the choices
        // or bounds.
        if (!answer.cancel) given = answer.typed ? Resolve(*answer.typed, question) : answer.value;
        if (given) {
            lastCancelled_ = false;
            value = *given;
            // A value that is not a choice index, such as any GetInt answer, is recorded as its
            // decimal text.
            const bool listed = value >= 0 && static_cast<size_t>(value) < question.choices.size();
            question.answer =
                listed ? question.choices[static_cast<size_t>(value)] : std::to_string(value);
        } else {
            // A queued cancel is not recorded as a problem; only a typed answer that fits nothing
            // is.
            if (!answer.cancel) problems_.push_back(Misfit(*answer.typed, question));
            question.answer = "cancel";
        }
    }
    asked_.push_back(std::move(question));
    return value;
}

int32 SnipRunParameters::NotAsked(int32 fallback) {
    // Leaves the answer queue untouched, so the next question still gets the next answer.
    lastCancelled_ = true;
    return fallback;
}

}  // namespace sim
