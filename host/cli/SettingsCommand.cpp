// preview-host settings: the plug-in's settings dialog, worked from the command line.
#include <cstdio>
#include <iostream>

#include "CommonOptions.h"
#include "SettingsDialogDriver.h"
#include "StoredPreferences.h"

namespace cli {
namespace {
int SettingsUsage(const std::string& problem) {
    std::cerr << "preview-host settings: " << problem
              << "\nusage: preview-host settings [--set KEY=VALUE ...] [--prefs FILE] "
                 "[--plugin PATH] [--quiet]\n";
    return kExitUsage;
}
}  // namespace

int RunSettingsCommand(const Arguments& arguments) {
    CommonOptions options = DefaultCommonOptions(arguments);
    std::vector<SettingChange> changes;
    const auto& words = arguments.words;
    for (size_t i = 0; i < words.size(); ++i) {
        const OptionResult common = TakeCommonOption(words, i, options);
        if (common == OptionResult::kTaken) continue;
        if (common == OptionResult::kMissingValue)
            return SettingsUsage(words[i] + " needs a value");
        if (words[i] != "--set") return SettingsUsage("unexpected argument '" + words[i] + "'");
        if (i + 1 >= words.size()) return SettingsUsage("--set needs KEY=VALUE");
        std::string error;
        std::optional<SettingChange> change = ParseSettingChange(words[++i], error);
        if (!change) return SettingsUsage(error);
        changes.push_back(*change);
    }

    int status = kExitOK;
    std::unique_ptr<sim::Host> host = StartHost(options, status);
    if (!host) return status;
    SettingsDialogResult dialog = ChangeSettingsThroughDialog(*host, changes);
    if (!dialog.opened) {
        std::cerr << "preview-host: the plug-in's settings dialog did not open\n";
        return kExitPlugInError;
    }
    for (const std::string& note : dialog.notes) std::cerr << "preview-host: " << note << '\n';
    if (!options.quiet) {
        std::printf("the settings dialog showed:\n");
        for (const DialogField& field : dialog.shown) {
            std::printf("  %s: %s\n", field.label.c_str(), field.value.c_str());
        }
        for (const SettingChange& change : changes) {
            std::printf("set %s to %s\n", change.key.c_str(), change.value.c_str());
        }
        std::printf("confirmed; stored preferences:\n");
        const std::vector<std::string> stored = ReadStoredPreferences(*host);
        for (size_t i = 0; i < stored.size(); ++i) {
            std::printf("  %zu: \"%s\"\n", i, stored[i].c_str());
        }
    }
    return StopHost(*host) ? kExitOK : kExitPlugInError;
}

}  // namespace cli
