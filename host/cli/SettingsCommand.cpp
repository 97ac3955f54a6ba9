// preview-host settings: the plug-in's settings dialog, worked from the command line.
#include "CommonOptions.h"
#include "Console.h"
#include "SettingsDialogDriver.h"
#include "StoredPreferences.h"

namespace cli {
namespace {
// Every parse error in this command goes through here, so each reports the same command name.
int SettingsUsage(const std::string& problem) { return UsageError("settings", problem); }
}  // namespace

// All words are checked, and every --set parsed, before the host starts; a bad argument never
// loads the plug-in. Changes keep the order given and are applied in that order.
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
        // Pre-increment consumes the KEY=VALUE word, so the loop does not see it as an argument.
        std::optional<SettingChange> change = ParseSettingChange(words[++i], error);
        if (!change) return SettingsUsage(error);
        changes.push_back(*change);
    }

    int status = kExitOK;
    // StartHost puts the exit status in status when it cannot start, and that status is returned.
    std::unique_ptr<sim::Host> host = StartHost(options, status);
    if (!host) return status;
    SettingsDialogResult dialog = ChangeSettingsThroughDialog(*host, changes);
    // Without a front dialog, nothing was typed or confirmed.
    if (!dialog.opened) {
        PrintErrorLine("preview-host: the plug-in's settings dialog did not open");
        return kExitPlugInError;
    }
    // Notes go to standard error and are printed even with quiet set.
    for (const std::string& note : dialog.notes) PrintErrorLine("preview-host: %s", note.c_str());
    if (!options.quiet) {
        PrintLine("the settings dialog showed:");
        for (const DialogField& field : dialog.shown) {
            PrintLine("  %s: %s", field.label.c_str(), field.value.c_str());
        }
        // These lines echo the changes asked for; they are not read back from the dialog.
        for (const SettingChange& change : changes) {
            PrintLine("set %s to %s", change.key.c_str(), change.value.c_str());
        }
        PrintLine("confirmed; stored preferences:");
        // Read after Confirm, so the list shows what the plug-in stored from the dialog.
        const std::vector<std::string> stored = ReadStoredPreferences(*host);
        for (size_t i = 0; i < stored.size(); ++i) {
            PrintLine("  %zu: \"%s\"", i, stored[i].c_str());
        }
    }
    // Even a successful run exits with the plug-in error status when the host does not stop
    // cleanly.
    return StopHost(*host) ? kExitOK : kExitPlugInError;
}

}  // namespace cli
