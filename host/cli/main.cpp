// preview-host: the command-line host that loads the plug-in and hands it document signals.
#include <iostream>

#include "CommandLine.h"

namespace {
int Usage() {
    std::cerr
        << "usage: preview-host run DOCUMENT.json [--signal ID ...] [--set KEY=VALUE ...] "
           "[--prefs FILE]\n"
           "                        [--xmp-out FILE] [--record-out FILE] [--plugin PATH] "
           "[--quiet]\n"
           "       preview-host info [--plugin PATH]\n"
           "       preview-host settings [--set KEY=VALUE ...] [--prefs FILE] [--plugin PATH] "
           "[--quiet]\n"
           "       preview-host skip-preview DOCUMENT.json [--xmp-out FILE] [--prefs FILE] "
           "[--plugin PATH] [--quiet]\n"
           "       preview-host snippet NAME DOCUMENT.json [DOCUMENT.json ...] [--select JSONPATH] "
           "[--answer VALUE ...]\n"
           "                            [--json-out FILE] [--xmp-out FILE] [--prefs FILE] "
           "[--plugin PATH] [--quiet]\n"
           "       preview-host snippet --list [--prefs FILE] [--plugin PATH]\n";
    return cli::kExitUsage;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    cli::Arguments arguments{argv[0], std::vector<std::string>(argv + 2, argv + argc)};
    const std::string command = argv[1];
    if (command == "run") return cli::RunPreviewCommand(arguments);
    if (command == "info") return cli::RunInfoCommand(arguments);
    if (command == "settings") return cli::RunSettingsCommand(arguments);
    if (command == "skip-preview") return cli::RunSkipPreviewCommand(arguments);
    if (command == "snippet") return cli::RunSnippetCommand(arguments);
    std::cerr << "preview-host: unknown command '" << command << "'\n";
    return Usage();
}
