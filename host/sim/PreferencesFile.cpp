#include "PreferencesFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "MemoryStream.h"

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

PreferencesFileResult SetAside(const std::string& path, const std::string& why) {
    std::error_code ignored;
    std::filesystem::rename(path, path + ".bad", ignored);
    return {false, "preferences file " + path + " " + why + "; kept as " + path +
                       ".bad, starting from defaults"};
}
}  // namespace

PreferencesFileResult ReadPreferencesFile(const std::string& path, Boss& workspace,
                                          const ImplementationRegistry& registry) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<uchar> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return SetAside(path, "is not a preferences file");
    }
    size_t at = sizeof kMagic;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) return SetAside(path, "is cut off");
        ImplementationID id = ReadU32(bytes, at);
        uint32 length = ReadU32(bytes, at + 4);
        at += 8;
        if (length > bytes.size() - at) return SetAside(path, "is cut off");
        const ImplementationRegistration* factory = registry.Lookup(id);
        IPMUnknown* implementation = workspace.FindImplementation(id);
        if (factory && factory->readWrite && implementation) {
            MemoryStream* stream = MemoryStream::ForReading(
                std::vector<uchar>(bytes.begin() + static_cast<long>(at),
                                   bytes.begin() + static_cast<long>(at + length)));
            factory->readWrite(implementation, stream, id);
            stream->Release();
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
        if (!factory.readWrite || !implementation || !written.insert(factory.id).second) continue;
        MemoryStream* stream = MemoryStream::ForWriting();
        factory.readWrite(implementation, stream, factory.id);
        AppendU32(bytes, factory.id);
        AppendU32(bytes, static_cast<uint32>(stream->Bytes().size()));
        bytes.insert(bytes.end(), stream->Bytes().begin(), stream->Bytes().end());
        stream->Release();
    }
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written aside and renamed, so a failed write never leaves half a file.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        if (!out) return {false, "cannot write preferences file " + temporary};
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) return {false, "cannot write preferences file " + path + ": " + ec.message()};
    return {};
}

}  // namespace sim
