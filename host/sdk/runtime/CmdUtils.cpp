/*
 * Forwards command creation and processing to the hooks set through SetCommandHooks. It tracks
 * command sequences with two atomic counters: those open now and those ever begun. Creating,
 * processing and beginning first check for an injected failure.
 */
#include "CmdUtils.h"

#include <atomic>

#include "CommandHooks.h"
#include "CommandSequences.h"
#include "CountedObject.h"
#include "FaultInjection.h"

namespace {
hostsdk::CommandHooks& Hooks() {
    static hostsdk::CommandHooks hooks;
    return hooks;
}

std::atomic<int32> openSequences{0};
std::atomic<int32> sequencesBegun{0};

class CommandSequence final : public ICommandSequence, public hostsdk::CountedObject {
public:
    explicit CommandSequence(const PMString& name)
        : CountedObject("command sequence"), name_(name) {
        // Takes the reference that the caller of BeginCommandSequence owns; EndCommandSequence
        // releases it.
        AddReference();
    }
    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        // Answers only its own IID and IPMUnknown's, adding a reference the caller must release.
        if (interfaceID != kDefaultIID && interfaceID != kIPMUnknownIID) return nullptr;
        AddRef();
        return this;
    }
    void AddRef() override { AddReference(); }
    void Release() override {
        if (DropReference() == 0) delete this;
    }
    PMString GetName() override { return name_; }

private:
    PMString name_;
};
}  // namespace

void hostsdk::SetCommandHooks(CommandHooks hooks) { Hooks() = std::move(hooks); }

int32 hostsdk::OpenCommandSequences() { return openSequences; }
int32 hostsdk::CommandSequencesBegun() { return sequencesBegun; }

ICommand* CmdUtils::CreateCommand(ClassID commandClass) {
    if (hostsdk::HostCallFails("CmdUtils::CreateCommand")) return nullptr;
    return Hooks().create ? Hooks().create(commandClass) : nullptr;
}

ErrorCode CmdUtils::ProcessCommand(ICommand* command) {
    if (hostsdk::HostCallFails("CmdUtils::ProcessCommand")) return kFailure;
    if (!command || !Hooks().process) return kFailure;
    return Hooks().process(command);
}

ICommandSequence* CmdUtils::BeginCommandSequence(const PMString& name) {
    if (hostsdk::HostCallFails("CmdUtils::BeginCommandSequence")) return nullptr;
    // A new outermost sequence starts without the errors of the ones before it.
    if (openSequences == 0) hostsdk::ClearGlobalErrorCode();
    ++openSequences;
    ++sequencesBegun;
    return new CommandSequence(name);
}

void CmdUtils::EndCommandSequence(ICommandSequence* sequence) {
    // Called from destructors: ending a sequence never fails.
    if (!sequence) return;
    // The open count follows Begin and End calls, not object lifetimes: with two nested sequences,
    // ending the inner one leaves 1 open even if it is still referenced elsewhere.
    --openSequences;
    sequence->Release();
}
