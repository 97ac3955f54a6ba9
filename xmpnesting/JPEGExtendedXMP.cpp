#include "xmpnesting/JPEGExtendedXMP.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "xmpnesting/FileReader.h"

namespace {

// An extension segment: the signature, the extension's 32-character GUID, its full length and
// the offset of the portion that follows.
constexpr std::string_view kSignature("http://ns.adobe.com/xmp/extension/\0", 35);
constexpr std::size_t kGUIDSize = 32;
constexpr std::size_t kPortionHeader = kSignature.size() + kGUIDSize + 8;

struct Portion {
    std::uint64_t filePlace;
    std::uint64_t size;
};

// The portions of one extension by their offset in it. The handler joins them only when they
// follow each other from offset 0 without overlapping; a portion that lands on or inside another
// makes the extension one the handler never joins, whatever comes after it.
struct Extension {
    std::map<std::uint64_t, Portion> portions;
    bool overlapped = false;

    void Add(std::uint64_t offset, const Portion& portion) {
        if (overlapped) return;
        const auto next = portions.lower_bound(offset);
        const bool overlapsNext = next != portions.end() && next->first < offset + portion.size;
        const bool onNext = next != portions.end() && next->first == offset;
        const bool overlapsPrevious =
            next != portions.begin() &&
            std::prev(next)->first + std::prev(next)->second.size > offset;
        if (onNext || overlapsNext || overlapsPrevious) {
            overlapped = true;
            return;
        }
        portions.emplace(offset, portion);
    }
};

// The handler reads the segments from the start of image up to the start of scan; a file it
// cannot read that far it refuses. The walk here goes on past the markers the handler stops at,
// so it finds every portion the handler can join, and maybe more.
std::map<std::string, Extension> FindExtensions(FileReader& file) {
    std::map<std::string, Extension> extensions;
    if (file.Read(0, 2) != "\xFF\xD8") return extensions;
    std::uint64_t at = 2;
    while (true) {
        std::string marker = file.Read(at, 2);
        if (marker.size() < 2 || marker[0] != '\xFF') break;
        if (marker[1] == '\xFF') {  // fill byte
            ++at;
            continue;
        }
        const auto code = static_cast<unsigned char>(marker[1]);
        if (code == 0xDA || code == 0xD9) break;               // start of scan, end of image
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::uint64_t length = BigEndian(file.Read(at + 2, 2), 2);
        if (length < 2) break;
        const std::uint64_t content = at + 4;
        const std::uint64_t size = length - 2;
        if (code == 0xE1 && size >= kPortionHeader) {
            const std::string header = file.Read(content, kPortionHeader);
            if (header.size() == kPortionHeader && header.starts_with(kSignature)) {
                const std::string guid = header.substr(kSignature.size(), kGUIDSize);
                const std::uint64_t offset =
                    BigEndian(header.substr(kSignature.size() + kGUIDSize + 4), 4);
                extensions[guid].Add(offset, {content + kPortionHeader, size - kPortionHeader});
            }
        }
        at = content + size;
    }
    return extensions;
}

}  // namespace

bool JPEGExtendedXMPNestsWithinLimit(const char* path) {
    FileReader file(path);
    if (!file.IsOpen()) return false;
    // Every extension is measured, not only the one the main packet names, as far as its portions
    // follow each other from offset 0: whatever the handler joins begins with that.
    for (const auto& [guid, extension] : FindExtensions(file)) {
        PacketNesting nesting;
        std::uint64_t next = 0;
        for (const auto& [offset, portion] : extension.portions) {
            if (offset != next) break;
            if (!file.Measure(portion.filePlace, portion.size, nesting)) return false;
            next = offset + portion.size;
        }
    }
    return !file.Failed();
}
