#pragma once
// Runs a command line as a person would, for the tests of preview-host.
#include <string>

namespace testing_support {

struct CommandResult {
    int status;          // the exit status, -1 when the command did not end normally
    std::string output;  // standard output and standard error together
};

CommandResult RunShell(const std::string& command);

}  // namespace testing_support
