#pragma once
// The host's saved preferences: the persistent data of the plug-in implementations on the
// workspace, written through their persistence hooks when the host stops and read back at start.
#include <string>

#include "Boss.h"
#include "ImplementationRegistry.h"

namespace sim {

struct PreferencesFileResult {
    bool ok = true;
    std::string message;  // why the file was not used, when ok is false
};

// A missing file is no error. A damaged one is kept beside it as FILE.bad and ignored.
PreferencesFileResult ReadPreferencesFile(const std::string& path, Boss& workspace,
                                          const ImplementationRegistry& registry);
PreferencesFileResult WritePreferencesFile(const std::string& path, Boss& workspace,
                                           const ImplementationRegistry& registry);

}  // namespace sim
