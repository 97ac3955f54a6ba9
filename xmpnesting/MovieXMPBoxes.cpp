#include "xmpnesting/MovieXMPBoxes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xmpnesting/FileReader.h"

namespace {

constexpr std::string_view kXMPUUID(
    "\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);

struct Box {
    std::string type;
    std::uint64_t content;  // where the content begins
    std::uint64_t end;
};

// Calls visit for each box between begin and end, in order, until visit answers false. A size of
// 1 is followed by a 64-bit size, a size of 0 runs to the end; a box that ends beyond the range is
// cut to it.
bool ForEachBox(FileReader& file, std::uint64_t begin, std::uint64_t end,
                const std::function<bool(const Box&)>& visit) {
    for (std::uint64_t at = begin; at + 8 <= end;) {
        const std::string header = file.Read(at, 16);
        if (header.size() < 8) break;
        std::uint64_t size = BigEndian(header, 4);
        std::uint64_t headerSize = 8;
        if (size == 1) {
            if (header.size() < 16) break;
            size = BigEndian(header.substr(8), 8);
            headerSize = 16;
        } else if (size == 0) {
            size = end - at;
        }
        if (size < headerSize) break;
        const Box box{header.substr(4, 4), at + headerSize, size > end - at ? end : at + size};
        if (!visit(box)) return false;
        at = box.end;
    }
    return true;
}

}  // namespace

bool MovieXMPBoxesNestWithinLimit(const char* path) {
    FileReader file(path);
    if (!file.IsOpen()) return false;
    auto nestsWithinLimit = [&](std::uint64_t begin, std::uint64_t end) {
        PacketNesting nesting;
        return file.Measure(begin, end - begin, nesting);
    };
    auto inChildren = [&](const Box& parent, const char* type, auto visit) {
        return ForEachBox(file, parent.content, parent.end,
                          [&](const Box& box) { return box.type != type || visit(box); });
    };
    const bool within = ForEachBox(file, 0, file.Size(), [&](const Box& box) {
        if (box.type == "uuid") {
            return file.Read(box.content, kXMPUUID.size()) != kXMPUUID ||
                   nestsWithinLimit(box.content + kXMPUUID.size(), box.end);
        }
        return box.type != "moov" || inChildren(box, "udta", [&](const Box& udta) {
                   return inChildren(udta, "XMP_", [&](const Box& xmp) {
                       return nestsWithinLimit(xmp.content, xmp.end);
                   });
               });
    });
    return within && !file.Failed();
}
