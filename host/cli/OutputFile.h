#pragma once
#include <string>

namespace cli {

// Writes an output file whole or not at all (see files/OutputFile.h); false, with the reason
// printed, when it cannot.
bool WriteOutputFile(const std::string& path, const std::string& content);

}  // namespace cli
