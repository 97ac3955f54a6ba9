/*
 * Wraps the shared output-file writer for the commands and prints its error with the preview-host
 * prefix.
 */
#include "OutputFile.h"

#include "Console.h"

#include "files/OutputFile.h"

namespace cli {

bool WriteOutputFile(const std::string& path, const std::string& content) {
    std::string error;
    if (sim::WriteOutputFile(path, content, error)) return true;
    PrintErrorLine("preview-host: %s", error.c_str());
    return false;
}

}  // namespace cli
