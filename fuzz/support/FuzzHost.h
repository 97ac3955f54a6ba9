#pragma once
// A started stand-in host with the plug-in's code linked in, as the fuzz targets use it.
#include <memory>
#include <string>

#include "Host.h"

namespace fuzzing {

// A new host on the preferences file (none when empty), with what reading the file gave in
// started when asked; aborts when the plug-in cannot be installed, which no input can cause.
std::unique_ptr<sim::Host> StartFuzzHost(const std::string& preferencesPath = "",
                                         sim::PreferencesFileResult* started = nullptr);
// A new host with the plug-in installed but not started: it makes none of the plug-in's
// responders (whose record buffer is large), for a target that delivers no signal.
std::unique_ptr<sim::Host> InstallFuzzHost(const std::string& preferencesPath = "");

}  // namespace fuzzing
