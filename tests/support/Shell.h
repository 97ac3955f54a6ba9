#pragma once
// Runs a command line as a person would, for the tests of preview-host.
#include <string>

namespace testing_support {

struct CommandResult {
    int status;          // the exit status, -1 when the command did not end normally
    std::string output;  // standard output and standard error together
};

// Runs the command with /bin/sh. The shell starts with SIGXFSZ at its default action and
// unblocked, as from a user's terminal, whatever this process does with it: a test that lowers
// its own file-size limit ignores the signal, and an ignored signal is inherited across exec.
CommandResult RunShell(const std::string& command);

}  // namespace testing_support
