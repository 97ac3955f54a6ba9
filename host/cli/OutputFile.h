#pragma once
#include <string>

namespace cli {

// Writes an output file whole or not at all (see files/OutputFile.h); false with the reason in
// error when it cannot.
bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace cli
