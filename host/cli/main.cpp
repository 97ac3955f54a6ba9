// preview-host: the command-line host that loads the plug-in and hands it document signals.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Console.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const cli::Arguments&);
};

constexpr Command kCommands[] = {
    {"run", cli::RunPreviewCommand},       {"info", cli::RunInfoCommand},
    {"settings", cli::RunSettingsCommand}, {"skip-preview", cli::RunSkipPreviewCommand},
    {"snippet", cli::RunSnippetCommand},
};

const Command* FindCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

int RunCommandLine(int argc, char** argv) {
    if (argc < 2) return cli::UsageError("", "no command given");
    const std::string name = argv[1];
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (name == "help" || cli::AsksForHelp(name)) {
        if (words.empty()) return cli::ShowHelp("");
        if (words.size() == 1 && FindCommand(words[0])) return cli::ShowHelp(words[0]);
        return cli::UsageError("", "no command '" + words[0] + "' to show the usage of");
    }
    const Command* command = FindCommand(name);
    if (!command) return cli::UsageError("", "unknown command '" + name + "'");
    if (std::any_of(words.begin(), words.end(), cli::AsksForHelp)) return cli::ShowHelp(name);
    return command->run(cli::Arguments{argv[0], words});
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, as on a full disk, and every writer
    // reports it and leaves no part of a file, instead of the signal ending the process midway.
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
        cli::PrintErrorLine("preview-host: cannot ignore SIGXFSZ: %s", std::strerror(errno));
        return cli::kExitPlugInError;
    }
    const int status = RunCommandLine(argc, argv);
    const std::string failure = cli::StandardOutputFailure();
    if (failure.empty()) return status;
    cli::PrintErrorLine("preview-host: cannot write standard output: %s", failure.c_str());
    return status == cli::kExitOK ? cli::kExitUsage : status;
}
