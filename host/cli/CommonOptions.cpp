/*
 * Fills the options shared by the commands that run the plug-in, takes them from the argument
 * words, and starts and stops the host with them. A command begins from DefaultCommonOptions, lets
 * TakeCommonOption consume each word it recognizes, calls StartHost before its work and StopHost
 * at the end.
 */
#include "CommonOptions.h"

#include <cstdlib>

#include "Console.h"

namespace cli {

std::string DefaultPreferencesPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // An empty XDG_CONFIG_HOME counts as unset. When HOME is also unset, the file falls under
    // ./.config in the current folder.
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : ".") + "/.config";
    }
    return folder + "/preview-host/prefs";
}

CommonOptions DefaultCommonOptions(const Arguments& arguments) {
    return CommonOptions{DefaultPlugInPath(arguments.executable), DefaultPreferencesPath(), false};
}

OptionResult TakeCommonOption(const std::vector<std::string>& words, size_t& i,
                              CommonOptions& options) {
    const std::string& word = words[i];
    if (word == "--quiet") {
        options.quiet = true;
        return OptionResult::kTaken;
    }
    // The option name picks the field that receives the value. Any other name leaves value null,
    // and the word comes back as not common with i unmoved.
    std::string* value = word == "--plugin"  ? &options.plugInPath
                         : word == "--prefs" ? &options.preferencesPath
                                             : nullptr;
    if (!value) return OptionResult::kNotCommon;
    // An empty name would silently mean no preferences file, or no module.
    if (i + 1 >= words.size() || words[i + 1].empty()) return OptionResult::kMissingValue;
    *value = words[++i];
    // Only a --plugin value is rewritten through PlugInModulePath. A --prefs name without a slash
    // stays as given, relative to the current folder.
    if (value == &options.plugInPath) *value = PlugInModulePath(*value);
    return OptionResult::kTaken;
}

std::unique_ptr<sim::Host> StartHost(const CommonOptions& options, int& status) {
    auto host = std::make_unique<sim::Host>(sim::HostOptions{options.preferencesPath});
    std::string error;
    if (!host->LoadPlugIn(options.plugInPath, error)) {
        PrintErrorLine("preview-host: %s", error.c_str());
        status = kExitPlugInError;
        return nullptr;
    }
    sim::PreferencesFileResult started = host->Start();
    // A failed preferences read is printed, but only a refusal stops the command, with the
    // usage-error status. Otherwise the host runs on.
    if (!started.ok) PrintErrorLine("preview-host: %s", started.message.c_str());
    if (started.refused) {
        status = kExitUsage;
        return nullptr;
    }
    status = kExitOK;
    return host;
}

bool StopHost(sim::Host& host) {
    sim::PreferencesFileResult stopped = host.Stop();
    if (!stopped.ok) PrintErrorLine("preview-host: %s", stopped.message.c_str());
    return stopped.ok;
}

}  // namespace cli
