/*
 * Saves and restores the workspace's plug-in data. The file is a fixed 8-byte header followed by
 * records, each a big-endian implementation ID, a big-endian length and that many bytes produced
 * by the implementation's readWrite hook over a MemoryStream. Reading skips records it cannot
 * apply. A file not in this format or cut short is renamed with a .bad suffix rather than
 * overwritten. Writing gathers every record in memory first and then writes the file in one call.
 */
#include "PreferencesFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "InterfacePtr.h"
#include "MemoryStream.h"
#include "files/OutputFile.h"
#include "files/RegularFile.h"

namespace sim {
namespace {
constexpr char kMagic[8] = {'P', 'H', 'P', 'R', 'E', 'F', 'S', '1'};

uint32 ReadU32(const std::vector<uchar>& bytes, size_t at) {
    return (uint32(bytes[at]) << 24) | (uint32(bytes[at + 1]) << 16) |
           (uint32(bytes[at + 2]) << 8) | uint32(bytes[at + 3]);
}

void AppendU32(std::vector<uchar>& bytes, uint32 value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uchar>(value >> (24 - 8 * i)));
}

// The result has ok false and refused true, telling the caller the file must not be written over.
PreferencesFileResult Refused(const std::string& path, const std::string& why) {
    return {false, true, "preferences file " + path + " " + why + "; left as it is"};
}

PreferencesFileResult SetAside(const std::string& path, const std::string& why) {
    const std::string kept = path + ".bad";
    // If the rename fails the damaged file is still in place, so the result falls back to refused.
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        return Refused(path,
                       why + " and cannot be kept as " + kept + " (" + std::strerror(errno) + ")");
    }
    return {
        false, false,
        "preferences file " + path + " " + why + "; kept as " + kept + ", starting from defaults"};
}
}  // namespace

PreferencesFileResult ReadPreferencesFile(const std::string& path, Boss& workspace,
                                          const ImplementationRegistry& registry) {
    RegularFileRead file = ReadRegularFile(path, kPreferencesFileLimit);
    if (file.outcome == RegularFileRead::Outcome::kMissing) return {};
    if (file.outcome == RegularFileRead::Outcome::kRefused)
        return Refused(path, "cannot be read (" + file.reason + ")");
    const std::vector<uchar> bytes(file.bytes.begin(), file.bytes.end());
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return SetAside(path, "is not a preferences file");
    }
    size_t at = sizeof kMagic;
    while (at < bytes.size()) {
        // A record header needs 8 bytes. A 14-byte file, for example, has only 6 left after the
        // header and is cut off.
        if (bytes.size() - at < 8) return SetAside(path, "is cut off");
        ImplementationID id = ReadU32(bytes, at);
        uint32 length = ReadU32(bytes, at + 4);
        at += 8;
        // The length is compared with the bytes remaining, so a huge length cannot overflow at +
        // length.
        if (length > bytes.size() - at) return SetAside(path, "is cut off");
        const ImplementationRegistration* factory = registry.Lookup(id);
        IPMUnknown* implementation = workspace.FindImplementation(id);
        // A record whose ID is unregistered, has no hook, or is absent from the workspace is
        // passed over by its length, and the rest still loads.
        if (factory && factory->readWrite && implementation) {
            InterfacePtr<IPMStream> stream(MemoryStream::ForReading(
                std::vector<uchar>(bytes.begin() + static_cast<long>(at),
                                   bytes.begin() + static_cast<long>(at + length))));
            // Each hook gets a stream holding only its own record, so it cannot read into the next
            // one; anything it leaves unread is ignored.
            factory->readWrite(implementation, stream.get(), id);
        }
        at += length;
    }
    return {};
}

PreferencesFileResult WritePreferencesFile(const std::string& path, Boss& workspace,
                                           const ImplementationRegistry& registry) {
    std::vector<uchar> bytes(kMagic, kMagic + sizeof kMagic);
    std::set<ImplementationID> written;
    for (const ImplementationRegistration& factory : registry.Received()) {
        IPMUnknown* implementation = workspace.FindImplementation(factory.id);
        // Only the first registration of an ID writes a record, so repeated registrations produce
        // no duplicate records.
        if (!factory.readWrite || !implementation || !written.insert(factory.id).second) continue;
        InterfacePtr<MemoryStream> stream(MemoryStream::ForWriting());
        factory.readWrite(implementation, stream.get(), factory.id);
        AppendU32(bytes, factory.id);
        // The length is taken after the hook has run, from whatever bytes the stream holds.
        AppendU32(bytes, static_cast<uint32>(stream->Bytes().size()));
        bytes.insert(bytes.end(), stream->Bytes().begin(), stream->Bytes().end());
    }
    std::error_code ec;
    std::filesystem::path target(path);
    // Errors from create_directories land in ec and are ignored; only the result of the write
    // decides the outcome.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string error;
    if (!WriteOutputFile(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            error)) {
        // The result is ok false but not refused.
        return {false, false, "preferences not saved: " + error};
    }
    return {};
}

}  // namespace sim
