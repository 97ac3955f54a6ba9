#include "FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FaultInjection.h"

namespace {
// The one volume of the host's path texts: the file system's root.
constexpr const char* kVolumeName = "Disk";

std::string Replace(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) c = to;
    }
    return text;
}

// The folder that path texts without a volume are taken against; empty when the user has none.
std::string HostUserFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/preview-host/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/preview-host/";
    return std::string();
}
}  // namespace

bool16 FileUtils::PMStringToIDFile(const PMString& path, IDFile& file) {
    if (hostsdk::HostCallFails("FileUtils::PMStringToIDFile")) return 0;
    std::string text = path.GetUTF8String();
    if (text.empty()) return 0;
    if (text[0] == '/') {
        file = IDFile(text);
        return 1;
    }
    std::string volumePrefix = std::string(kVolumeName) + ":";
    if (text.starts_with(volumePrefix)) {
        file = IDFile("/" + Replace(text.substr(volumePrefix.size()), ':', '/'));
        return 1;
    }
    std::string folder = HostUserFolder();
    if (folder.empty()) return 0;
    std::filesystem::path resolved(folder + Replace(text, ':', '/'));
    // The host keeps its per-user folders in place for whoever names a file in them.
    std::error_code ignored;
    std::filesystem::create_directories(resolved.parent_path(), ignored);
    file = IDFile(resolved.string());
    return 1;
}

PMString FileUtils::SysFileToPMString(const IDFile& file) {
    if (hostsdk::HostCallFails("FileUtils::SysFileToPMString")) return PMString();
    const std::string& path = file.GetPath();
    if (path.empty()) return PMString();
    std::string text = Replace(path, '/', ':');
    if (path[0] == '/') text = kVolumeName + text;
    return PMString(text.c_str());
}
