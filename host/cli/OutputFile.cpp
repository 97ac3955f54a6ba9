#include "OutputFile.h"

#include <iostream>

#include "files/OutputFile.h"

namespace cli {

bool WriteOutputFile(const std::string& path, const std::string& content) {
    std::string error;
    if (sim::WriteOutputFile(path, content, error)) return true;
    std::cerr << "preview-host: " << error << '\n';
    return false;
}

}  // namespace cli
