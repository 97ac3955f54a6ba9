#pragma once
#include "ICommand.h"

namespace CmdUtils {
// A new command of the class (counted), or null.
HOSTSDK_API ICommand* CreateCommand(ClassID commandClass);
// The host's error code; 0 for success.
HOSTSDK_API ErrorCode ProcessCommand(ICommand* command);
}  // namespace CmdUtils
