// Any output of mount and mnthome, and any path: the path stays as it was or becomes a
// server-and-share path (two backslashes, no slash) that ends with the rest of the path after
// its volume, and a path that is UTF-8, as every path from a host string is, stays UTF-8 whatever
// the outputs hold. The input is the path's line, then the mount listing up to a byte 0x01, then
// the mnthome output.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "preview/TextConversion.h"
#include "preview/VolumePathMapping.h"
#include "support/FakeVolumeCommands.h"
#include "support/FuzzInput.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

// The rest of the path after its volume prefix, in the backslash form.
std::string MappedRest(const std::string& path) {
    std::string rest = path.substr(path.find('/', 9));
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return rest;
}

// Whether the text comes back whole from a host string.
bool IsHostText(const std::string& text) {
    PMString host;
    ConvertUTF8ToPMString(text, host);
    std::string back;
    ConvertPMStringToUTF8(host, back);
    return back == text;
}

void CheckMapped(const std::string& before, const std::string& after) {
    if (after == before) return;
    Check(before.starts_with("/Volumes/") && before.find('/', 9) != std::string::npos);
    Check(after.starts_with("\\\\") && after.find('/') == std::string::npos);
    Check(after.ends_with(MappedRest(before)));
}

// Outputs without zero bytes, as the commands' are read, give a path from a host string a mapped
// path a host string keeps whole.
void CheckStaysHostText(const std::string& before, const std::string& after) {
    Check(!IsHostText(before) || IsHostText(after));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = (fuzzing::InstallFakeVolumeCommands(), true);
    (void)installed;
    const std::string_view input = fuzzing::AsText(data, size);
    const size_t pathEnd = std::min(input.find('\n'), input.size());
    const std::string path(input.substr(0, pathEnd));
    const std::string_view outputs = input.substr(std::min(pathEnd + 1, input.size()));
    const size_t listingEnd = std::min(outputs.find('\x01'), outputs.size());
    const std::string_view listing = outputs.substr(0, listingEnd);
    fuzzing::SetMountOutput(listing);
    fuzzing::SetMnthomeOutput(outputs.substr(std::min(listingEnd + 1, outputs.size())));

    std::string mapped = path;
    MapVolumePathToUNC(mapped);
    CheckMapped(path, mapped);
    CheckStaysHostText(path, mapped);

    // Every line of the listing as the mount line of the path's volume, without running a
    // command.
    const size_t prefixEnd = path.starts_with("/Volumes/") ? path.find('/', 9) : std::string::npos;
    if (prefixEnd == std::string::npos) return 0;
    const std::string volumePrefix = path.substr(0, prefixEnd);
    for (size_t start = 0; start < listing.size();) {
        const size_t end = std::min(listing.find('\n', start), listing.size());
        std::string line(listing.substr(start, end - start));
        std::string output = path;
        MapMountedVolumePath(line, volumePrefix, path, output);
        CheckMapped(path, output);
        if (line.find('\0') == std::string::npos) CheckStaysHostText(path, output);
        start = end + 1;
    }
    return 0;
}
