// preview-host: the command-line host that loads the plug-in and hands it document signals.
#include <algorithm>
#include <string>
#include <vector>

#include "CommandLine.h"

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

}  // namespace

int main(int argc, char** argv) {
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
