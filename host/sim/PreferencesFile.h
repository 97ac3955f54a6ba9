#pragma once
// The host's saved preferences: the persistent data of the plug-in implementations on the
// workspace, written through their persistence hooks when the host stops and read back at start.
#include <cstddef>
#include <string>

#include "Boss.h"
#include "ImplementationRegistry.h"

namespace sim {

// The largest preferences file the host reads.
inline constexpr std::size_t kPreferencesFileLimit = 16 * 1024 * 1024;

struct PreferencesFileResult {
    bool ok = true;
    // The file was left as it was and must not be written over: it is not a regular file, is
    // too large, cannot be read, or is damaged and could not be moved aside.
    bool refused = false;
    std::string message;  // why the file was not used, when ok is false
};

// A missing file is no error. A damaged regular file is kept beside it as FILE.bad and ignored;
// anything else that is not a readable preferences file is refused and left untouched.
PreferencesFileResult ReadPreferencesFile(const std::string& path, Boss& workspace,
                                          const ImplementationRegistry& registry);
PreferencesFileResult WritePreferencesFile(const std::string& path, Boss& workspace,
                                           const ImplementationRegistry& registry);

}  // namespace sim
