#include "CmdUtils.h"

#include "CommandHooks.h"
#include "FaultInjection.h"

namespace {
hostsdk::CommandHooks& Hooks() {
    static hostsdk::CommandHooks hooks;
    return hooks;
}
}  // namespace

void hostsdk::SetCommandHooks(CommandHooks hooks) { Hooks() = std::move(hooks); }

ICommand* CmdUtils::CreateCommand(ClassID commandClass) {
    if (hostsdk::HostCallFails("CmdUtils::CreateCommand")) return nullptr;
    return Hooks().create ? Hooks().create(commandClass) : nullptr;
}

ErrorCode CmdUtils::ProcessCommand(ICommand* command) {
    if (hostsdk::HostCallFails("CmdUtils::ProcessCommand")) return kFailure;
    if (!command || !Hooks().process) return kFailure;
    return Hooks().process(command);
}
