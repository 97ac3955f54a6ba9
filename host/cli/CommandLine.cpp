/*
 * Holds the usage text of every preview-host command and the helpers the commands share for help,
 * usage errors and finding the plug-in module. ShowHelp and UsageError both go through PrintUsage,
 * which walks kUsages and prints the matching entries on standard output or standard error. An
 * empty command name matches every entry.
 */
#include "CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "Console.h"

namespace cli {
namespace {

struct CommandUsage {
    const char* command;
    const char* lines;  // the second and later lines of a command's usage start with blanks
};

constexpr CommandUsage kUsages[] = {
    {"run",
     "preview-host run DOCUMENT.json [--signal ID ...] [--set KEY=VALUE ...] [--prefs FILE]\n"
     "                 [--xmp-out FILE] [--record-out FILE] [--plugin PATH] [--quiet]"},
    {"info", "preview-host info [--plugin PATH]"},
    {"settings",
     "preview-host settings [--set KEY=VALUE ...] [--prefs FILE] [--plugin PATH] [--quiet]"},
    {"skip-preview",
     "preview-host skip-preview DOCUMENT.json [--xmp-out FILE] [--prefs FILE] [--plugin PATH]\n"
     "                          [--quiet]"},
    {"snippet",
     "preview-host snippet NAME DOCUMENT.json [DOCUMENT.json ...] [--select JSONPATH]\n"
     "                     [--answer VALUE ...] [--json-out FILE] [--xmp-out FILE]\n"
     "                     [--prefs FILE] [--plugin PATH] [--quiet]\n"
     "preview-host snippet --list [--prefs FILE] [--plugin PATH]"},
    {"help", "preview-host help [COMMAND], preview-host [COMMAND] --help"},
};

// Prints the usage lines, "usage: " before the first and its width of blanks before the rest.
void PrintUsage(const std::string& command, bool onStandardError) {
    // lead becomes blanks after the first printed line and is never reset, so only the first line
    // of the whole output starts with "usage: ", even when several commands print. The seven
    // blanks match its width.
    std::string lead = "usage: ";
    for (const CommandUsage& usage : kUsages) {
        if (!command.empty() && command != usage.command) continue;
        std::string_view lines = usage.lines;
        while (!lines.empty()) {
            // find gives npos on the last line, and min turns that into the full remaining length.
            const size_t end = std::min(lines.find('\n'), lines.size());
            const std::string line = lead + std::string(lines.substr(0, end));
            onStandardError ? PrintErrorLine("%s", line.c_str()) : PrintLine("%s", line.c_str());
            lead = "       ";
            // This drops the line and its newline. On the last line end + 1 would pass the end, so
            // it is capped at the size, which empties the view and ends the loop.
            lines.remove_prefix(std::min(end + 1, lines.size()));
        }
    }
}

}  // namespace

std::string DefaultPlugInPath(const std::string& executable) {
    std::error_code ec;
    // /proc/self/exe names the running binary even when it was started through the search path or
    // a link. Only when that fails is the executable name made absolute against the current
    // folder. For example, /a/bin/preview-host gives /a/plugins/KAV5TOV.so.
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(executable, ec);
    return (self.parent_path().parent_path() / "plugins" / "KAV5TOV.so").string();
}

std::string PlugInModulePath(const std::string& name) {
    // For example, "my.so" becomes "./my.so", while "lib/my.so" stays as given.
    return name.find('/') == std::string::npos ? "./" + name : name;
}

bool AsksForHelp(const std::string& word) { return word == "--help" || word == "-h"; }

int ShowHelp(const std::string& command) {
    PrintUsage(command, false);
    return kExitOK;
}

int UsageError(const std::string& command, const std::string& problem) {
    const std::string who = command.empty() ? "preview-host" : "preview-host " + command;
    PrintErrorLine("%s: %s", who.c_str(), problem.c_str());
    PrintUsage(command, true);
    return kExitUsage;
}

}  // namespace cli
