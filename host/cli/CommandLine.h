#pragma once
// What every preview-host command shares: its arguments, its output, and where the plug-in is.
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitOK = 0;
inline constexpr int kExitPlugInError = 1;
inline constexpr int kExitUsage = 2;

struct Arguments {
    std::string executable;
    std::vector<std::string> words;
};

// The plug-in module built next to the executable: ../plugins/KAV5TOV.so.
std::string DefaultPlugInPath(const std::string& executable);
// The module a --plugin value names: a name without a slash is a file in the current folder, as
// any other file name is, not a library dlopen would look for on the search path.
std::string PlugInModulePath(const std::string& name);

// Whether a word asks for the usage: --help or -h.
bool AsksForHelp(const std::string& word);
// Prints the usage of the command ("run", "info", ...), or of every command for an empty name, on
// standard output, as --help asks; gives the exit status, 0.
int ShowHelp(const std::string& command);
// Prints "preview-host COMMAND: PROBLEM" and the command's usage (every command's for an empty
// name) on standard error; gives the exit status of a usage error.
int UsageError(const std::string& command, const std::string& problem);

int RunPreviewCommand(const Arguments& arguments);
int RunInfoCommand(const Arguments& arguments);
int RunSettingsCommand(const Arguments& arguments);
int RunSkipPreviewCommand(const Arguments& arguments);
int RunSnippetCommand(const Arguments& arguments);

}  // namespace cli
