#pragma once
#include <string>

namespace cli {

// Writes the content beside the file and renames it into place, so that no half-written file is
// ever left; false with the reason in error when it cannot.
bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace cli
