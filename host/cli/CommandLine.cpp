#include "CommandLine.h"

#include <filesystem>

namespace cli {

std::string DefaultPlugInPath(const std::string& executable) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(executable, ec);
    return (self.parent_path().parent_path() / "plugins" / "KAV5TOV.so").string();
}

}  // namespace cli
