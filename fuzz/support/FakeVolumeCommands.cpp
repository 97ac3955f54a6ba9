#include "FakeVolumeCommands.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzFolder.h"

namespace fuzzing {
namespace {

// The script reads the output file each time it runs, so later writes reach it without rewriting
// the script.
void WriteCommand(const std::string& name) {
    const std::string output = WriteFuzzFile(name + ".out", "");
    const std::string script =
        WriteFuzzFile("bin/" + name, "#!/bin/sh\nexec cat '" + output + "'\n");
    ::chmod(script.c_str(), 0755);
}

}  // namespace

void InstallFakeVolumeCommands() {
    // The static initializer runs the setup once per process; later calls only check its result.
    static const bool installed = [] {
        std::filesystem::create_directories(FuzzFolder() + "/bin");
        WriteCommand("mount");
        WriteCommand("mnthome");
        const char* path = std::getenv("PATH");
        // The fuzz folder's bin comes first so these scripts shadow the system commands; with no
        // PATH set, /usr/bin:/bin follows instead.
        const std::string searched = FuzzFolder() + "/bin:" + (path ? path : "/usr/bin:/bin");
        return ::setenv("PATH", searched.c_str(), 1) == 0;
    }();
    if (!installed) std::abort();
}

void SetMountOutput(std::string_view listing) { WriteFuzzFile("mount.out", listing); }
void SetMnthomeOutput(std::string_view details) { WriteFuzzFile("mnthome.out", details); }

}  // namespace fuzzing
