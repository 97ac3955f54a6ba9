#pragma once
// Stand-ins for the mount and mnthome commands, found first through the search path: each prints
// the content of its own file in the fuzz folder, which a target sets before every input.
#include <string_view>

namespace fuzzing {

// Puts the stand-ins first in PATH (once) with the outputs given.
void InstallFakeVolumeCommands();
void SetMountOutput(std::string_view listing);
void SetMnthomeOutput(std::string_view details);

}  // namespace fuzzing
