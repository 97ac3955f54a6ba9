/*
 * Builds a sim::Host on a preferences path and installs the linked-in plug-in with the resources
 * folder under SOURCE_DIR. StartFuzzHost calls InstallFuzzHost and then Start, and copies the
 * start result out only when the caller passed a pointer.
 */
#include "FuzzHost.h"

#include <cstdlib>

#include "shell/PlugIn.h"

namespace fuzzing {

std::unique_ptr<sim::Host> InstallFuzzHost(const std::string& preferencesPath) {
    auto host = std::make_unique<sim::Host>(sim::HostOptions{preferencesPath});
    std::string error;
    if (!host->InstallPlugIn(&ThePlugIn(), SOURCE_DIR "/resources", error)) std::abort();
    return host;
}

std::unique_ptr<sim::Host> StartFuzzHost(const std::string& preferencesPath,
                                         sim::PreferencesFileResult* started) {
    std::unique_ptr<sim::Host> host = InstallFuzzHost(preferencesPath);
    sim::PreferencesFileResult result = host->Start();
    if (started) *started = result;
    return host;
}

}  // namespace fuzzing
