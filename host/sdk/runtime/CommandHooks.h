#pragma once
// Where the host application makes and processes the commands CmdUtils hands out.
#include <functional>

#include "ICommand.h"

namespace hostsdk {

struct CommandHooks {
    std::function<ICommand*(ClassID)> create;  // counted, or null
    std::function<ErrorCode(ICommand*)> process;
};

HOSTSDK_API void SetCommandHooks(CommandHooks hooks);

}  // namespace hostsdk
