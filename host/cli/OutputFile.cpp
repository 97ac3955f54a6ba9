#include "OutputFile.h"

#include "files/OutputFile.h"

namespace cli {

bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error) {
    return sim::WriteOutputFile(path, content, error);
}

}  // namespace cli
