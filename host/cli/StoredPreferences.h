#pragma once
// The plug-in's stored preference list, read the way the host saves it: through the persistence
// hook of the implementation that serves the preferences interface on the workspace.
#include <string>
#include <vector>

#include "Host.h"

namespace cli {

// Empty when the workspace carries no such implementation.
std::vector<std::string> ReadStoredPreferences(sim::Host& host);

}  // namespace cli
