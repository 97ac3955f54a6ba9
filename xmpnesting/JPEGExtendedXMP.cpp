#include "xmpnesting/JPEGExtendedXMP.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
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
// makes the extension one the handler never joins, whatever comes after it. An empty portion is
// left out: the handler joins past one on another's offset, and one elsewhere keeps it from
// joining what is then measured for nothing.
struct Extension {
    std::map<std::uint64_t, Portion> portions;
    bool overlapped = false;
    // The full length the first segment claims, which the handler sets aside as it opens the
    // file, and what all the segments carry.
    std::optional<std::uint64_t> claimed;
    std::uint64_t carried = 0;

    void Add(std::uint64_t fullLength, std::uint64_t offset, const Portion& portion) {
        if (!claimed) claimed = fullLength;
        carried += portion.size;
        if (overlapped || portion.size == 0) return;
        const auto next = portions.lower_bound(offset);
        const bool overlapsNext = next != portions.end() && next->first < offset + portion.size;
        const bool overlapsPrevious =
            next != portions.begin() &&
            std::prev(next)->first + std::prev(next)->second.size > offset;
        if (overlapsNext || overlapsPrevious) {
            overlapped = true;
            return;
        }
        portions.emplace(offset, portion);
    }
};

// Whether the two bytes are a marker the handler stops at: start of scan, end of image, or one
// without a length.
bool EndsTheSegments(const std::string& marker) {
    if (marker[0] != '\xFF') return false;
    const auto code = static_cast<unsigned char>(marker[1]);
    return code == 0xDA || code == 0xD9 || code == 0x01 || (code >= 0xD0 && code <= 0xD7);
}

// The segments as the handler reads them from the start of image on: any two bytes are a marker,
// 0xFF 0xFF a fill byte, and every other marker is followed by its length, also one whose first
// byte is not 0xFF or a second start of image. A file it cannot read that far it refuses.
std::map<std::string, Extension> FindExtensions(FileReader& file) {
    std::map<std::string, Extension> extensions;
    if (file.Read(0, 2) != "\xFF\xD8") return extensions;
    std::uint64_t at = 2;
    while (true) {
        const std::string marker = file.Read(at, 2);
        if (marker.size() < 2) break;
        if (marker == "\xFF\xFF") {
            ++at;
            continue;
        }
        if (EndsTheSegments(marker)) break;
        const std::string lengthBytes = file.Read(at + 2, 2);
        const std::uint64_t length = BigEndian(lengthBytes, 2);
        if (lengthBytes.size() < 2 || length < 2) break;
        const std::uint64_t content = at + 4;
        const std::uint64_t size = length - 2;
        if (marker == "\xFF\xE1" && size >= kPortionHeader) {
            const std::string header = file.Read(content, kPortionHeader);
            if (header.size() == kPortionHeader && header.starts_with(kSignature)) {
                const std::string guid = header.substr(kSignature.size(), kGUIDSize);
                const std::string lengths = header.substr(kSignature.size() + kGUIDSize);
                extensions[guid].Add(BigEndian(lengths, 4), BigEndian(lengths.substr(4), 4),
                                     {content + kPortionHeader, size - kPortionHeader});
            }
        }
        at = content + size;
    }
    return extensions;
}

}  // namespace

JPEGExtendedXMP ExamineJPEGExtendedXMP(const char* path) {
    JPEGExtendedXMP examined;
    FileReader file(path);
    if (!file.IsOpen()) return examined;
    const std::map<std::string, Extension> extensions = FindExtensions(file);
    examined.claimsNoMoreThanCarried = !file.Failed();
    for (const auto& [guid, extension] : extensions) {
        if (*extension.claimed > extension.carried) examined.claimsNoMoreThanCarried = false;
    }
    // Every extension is measured, not only the one the main packet names, as far as its portions
    // follow each other from offset 0: whatever the handler joins begins with that.
    for (const auto& [guid, extension] : extensions) {
        PacketNesting nesting;
        std::uint64_t next = 0;
        for (const auto& [offset, portion] : extension.portions) {
            if (offset != next) break;
            if (!file.Measure(portion.filePlace, portion.size, nesting)) return examined;
            next = offset + portion.size;
        }
    }
    examined.nestsWithinLimit = !file.Failed();
    return examined;
}
