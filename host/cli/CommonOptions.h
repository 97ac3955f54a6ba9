#pragma once
// The options every preview-host command that runs the plug-in shares, and starting the host
// with them.
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Host.h"

namespace cli {

struct CommonOptions {
    std::string plugInPath;       // --plugin PATH
    std::string preferencesPath;  // --prefs FILE
    bool quiet = false;           // --quiet
};

// preview-host/prefs under $XDG_CONFIG_HOME, or under ~/.config without it.
std::string DefaultPreferencesPath();
CommonOptions DefaultCommonOptions(const Arguments& arguments);

enum class OptionResult { kNotCommon, kTaken, kMissingValue };
// Takes the common option at words[i], moving i past its value.
OptionResult TakeCommonOption(const std::vector<std::string>& words, size_t& i,
                              CommonOptions& options);

// Loads the plug-in and starts the host on the preferences file; on failure prints why and
// gives null with the exit status in status.
std::unique_ptr<sim::Host> StartHost(const CommonOptions& options, int& status);
// Stops the host, saving the preferences; false (with the reason printed) when they could not be
// saved.
bool StopHost(sim::Host& host);

}  // namespace cli
