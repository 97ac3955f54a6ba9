#include "VolumePathMapping.h"

#include <algorithm>
#include <string_view>

#include "preview/RunCommand.h"
#include "preview/TextConversion.h"

namespace {
constexpr std::string_view kVolumesFolder = "/Volumes/";
constexpr std::string_view kMountPointLead = " on ";
constexpr std::string_view kMountOptionsLead = " (";

// Server and share are bytes of the commands' output, which need not be UTF-8: what is not is
// replaced, so that the path keeps the rest and does not turn into an empty host string.
std::string UNCPath(std::string_view server, std::string_view share, std::string_view rest) {
    std::string serverText(server);
    std::string shareText(share);
    ReplaceInvalidUTF8(serverText);
    ReplaceInvalidUTF8(shareText);
    std::string result = "\\\\";
    result.append(serverText).append("\\").append(shareText).append(rest);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// Where " on " starts in a line that reads "<source> on <volume prefix>", followed by
// " (<options>)" as mount prints it or by nothing, or npos. The options are what follows the
// line's last " (", so a mount point that merely starts with the prefix (/Volumes/Share 2) or ends
// with it (/System/Volumes/Data) does not match, and " on " inside the source or the mount point
// does not mislead.
size_t MountPointLead(std::string_view line, std::string_view volumePrefix) {
    auto leadBefore = [&](std::string_view head) {
        const std::string lead = std::string(kMountPointLead).append(volumePrefix);
        return head.ends_with(lead) ? head.size() - lead.size() : std::string_view::npos;
    };
    const size_t optionsStart = line.rfind(kMountOptionsLead);
    if (optionsStart != std::string_view::npos && line.ends_with(')')) {
        const size_t lead = leadBefore(line.substr(0, optionsStart));
        if (lead != std::string_view::npos) return lead;
    }
    return leadBefore(line);
}

// The first complete line of the listing whose mount point is the volume prefix.
std::string_view FindMountLine(std::string_view listing, std::string_view volumePrefix) {
    size_t lineStart = 0;
    for (size_t lineEnd; (lineEnd = listing.find('\n', lineStart)) != std::string_view::npos;
         lineStart = lineEnd + 1) {
        const std::string_view line = listing.substr(lineStart, lineEnd - lineStart);
        if (MountPointLead(line, volumePrefix) != std::string_view::npos) return line;
    }
    return {};
}
}  // namespace

void MapVolumePathToUNC(std::string& path) {
    if (!path.starts_with(kVolumesFolder)) return;
    const size_t prefixEnd = path.find('/', kVolumesFolder.size());
    if (prefixEnd == std::string::npos) return;
    const std::string volumePrefix = path.substr(0, prefixEnd);

    uint64 length = 0;
    const char* listing = RunCommand("mount", {}, length);
    if (length == 0) return;
    const std::string mountLine(FindMountLine(listing, volumePrefix));
    if (mountLine.empty()) return;
    if (mountLine.starts_with("afp_")) {
        MapAFPVolumePath(volumePrefix, path, path);
    } else {
        MapMountedVolumePath(mountLine, volumePrefix, path, path);
    }
}

void MapAFPVolumePath(const std::string& volumePrefix, const std::string& path,
                      std::string& output) {
    if (!path.starts_with(volumePrefix)) return;
    uint64 length = 0;
    const std::string_view details = RunCommand("mnthome", {"-x", volumePrefix}, length);
    if (length == 0) return;

    constexpr std::string_view kShareLabel = "The sharepoint (";
    const size_t shareLabel = details.find(kShareLabel);
    if (shareLabel == std::string_view::npos) return;
    const size_t shareStart = shareLabel + kShareLabel.size();
    const size_t shareEnd = details.find(')', shareStart);
    if (shareEnd == std::string_view::npos) return;

    constexpr std::string_view kServerLabel = "AFP Server Name: ";
    const size_t serverLabel = details.find(kServerLabel);
    if (serverLabel == std::string_view::npos) return;
    const size_t serverStart = serverLabel + kServerLabel.size();
    const size_t serverEnd = details.find('\n', serverStart);
    if (serverEnd == std::string_view::npos) return;

    output = UNCPath(details.substr(serverStart, serverEnd - serverStart),
                     details.substr(shareStart, shareEnd - shareStart),
                     std::string_view(path).substr(volumePrefix.size()));
}

void MapMountedVolumePath(const std::string& mountLine, const std::string& volumePrefix,
                          const std::string& path, std::string& output) {
    if (!path.starts_with(volumePrefix)) return;
    std::string_view rest = mountLine;
    const size_t at = rest.find('@');
    if (at == std::string_view::npos) return;
    rest.remove_prefix(at + 1);
    if (rest.empty()) return;
    const size_t serverEnd = rest.find_first_of("/:");
    if (serverEnd == std::string_view::npos) return;
    const std::string_view server = rest.substr(0, serverEnd);
    // After server:port/ the port goes with the slash.
    const size_t shareStart = rest.find('/');
    if (shareStart == std::string_view::npos) return;
    rest.remove_prefix(shareStart + 1);
    const size_t shareEnd = rest.find(std::string(kMountPointLead).append(volumePrefix));
    if (shareEnd == std::string_view::npos) return;

    output = UNCPath(server, rest.substr(0, shareEnd),
                     std::string_view(path).substr(volumePrefix.size()));
}
