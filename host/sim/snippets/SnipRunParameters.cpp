#include "snippets/SnipRunParameters.h"

#include "FaultInjection.h"
#include "ISnipRunParameterUtilities.h"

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
        SnipRunQuestion question{prompt.GetUTF8String(), {}, defaultIndex, 0, 0};
        for (const PMString& choice : choices) question.choices.push_back(choice.GetUTF8String());
        question.highest = static_cast<int32>(choices.size()) - 1;
        return parameters_.Reply(std::move(question), defaultIndex);
    }

    int32 GetInt(const PMString& prompt, int32 defaultValue, int32 lowest, int32 highest) override {
        if (hostsdk::HostCallFails("ISnipRunParameterUtilities::GetInt")) {
            return parameters_.NotAsked(defaultValue);
        }
        return parameters_.Reply({prompt.GetUTF8String(), {}, defaultValue, lowest, highest},
                                 defaultValue);
    }

    bool16 WasDialogCancelled() override {
        if (hostsdk::HostCallFails("ISnipRunParameterUtilities::WasDialogCancelled")) return 1;
        return parameters_.LastCancelled();
    }

private:
    SnipRunParameters& parameters_;
};

}  // namespace

SnipRunParameters::SnipRunParameters()
    : utility_(Boss::Create("snippet parameter utility", kSnipRunParameterUtilsBoss)) {
    utility_->Add<ParameterUtilities>(ISnipRunParameterUtilities::kDefaultIID, *this);
}

int32 SnipRunParameters::Reply(SnipRunQuestion question, int32 fallback) {
    asked_.push_back(std::move(question));
    if (answers_.empty() || answers_.front().cancel) {
        if (!answers_.empty()) answers_.pop_front();
        lastCancelled_ = true;
        return fallback;
    }
    lastCancelled_ = false;
    int32 value = answers_.front().value;
    answers_.pop_front();
    return value;
}

int32 SnipRunParameters::NotAsked(int32 fallback) {
    lastCancelled_ = true;
    return fallback;
}

}  // namespace sim
