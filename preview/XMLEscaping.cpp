#include "XMLEscaping.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "preview/TextConversion.h"
#include "preview/VolumePathMapping.h"

uint8 MapNextPathFlag = 0;

namespace {

const std::string EntityAmp = "&amp;";
const std::string EntityLt = "&lt;";
const std::string EntityGt = "&gt;";
const std::string EntityQuot = "&quot;";

// What each byte adds to the text's length: -1 for a dropped control byte, the entity's length
// less one for markup, 0 for a byte that stays.
const std::array<int8_t, 256> kGrowth = [] {
    std::array<int8_t, 256> growth{};
    for (int byte = 0; byte < 0x20; ++byte) {
        if (byte != 0x09 && byte != 0x0A && byte != 0x0D) growth[byte] = -1;
    }
    growth['"'] = static_cast<int8_t>(EntityQuot.size() - 1);
    growth['&'] = static_cast<int8_t>(EntityAmp.size() - 1);
    growth['<'] = static_cast<int8_t>(EntityLt.size() - 1);
    growth['>'] = static_cast<int8_t>(EntityGt.size() - 1);
    return growth;
}();

// Most text has nothing to escape: blocks of it are tested whole, which the compiler turns into
// vector code, and copied as they are.
constexpr size_t kBlock = 16;

bool BlockStays(const unsigned char* bytes) {
    bool escape = false;
    for (size_t k = 0; k < kBlock; ++k) {
        const unsigned char b = bytes[k];
        escape |= (b < 0x20) | (b == '"') | (b == '&') | (b == '<') | (b == '>');
    }
    return !escape;
}

std::ptrdiff_t Growth(const unsigned char* bytes, size_t count) {
    std::ptrdiff_t growth = 0;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        if (BlockStays(bytes + i)) continue;
        for (size_t k = 0; k < kBlock; ++k) growth += kGrowth[bytes[i + k]];
    }
    for (; i < count; ++i) growth += kGrowth[bytes[i]];
    return growth;
}

char* PutEntity(char* out, const std::string& entity) {
    std::memcpy(out, entity.data(), entity.size());
    return out + entity.size();
}

char* PutEscapedByte(char* out, unsigned char byte) {
    switch (kGrowth[byte]) {
        case 0:
            *out = static_cast<char>(byte);
            return out + 1;
        case -1:
            return out;
        default:
            break;
    }
    switch (byte) {
        case '"':
            return PutEntity(out, EntityQuot);
        case '&':
            return PutEntity(out, EntityAmp);
        case '<':
            return PutEntity(out, EntityLt);
        default:
            return PutEntity(out, EntityGt);
    }
}

}  // namespace

void AppendEscapedUTF8(std::string_view text, std::string& output) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t count = text.size();
    const size_t start = output.size();
    output.resize(start + count + static_cast<size_t>(Growth(bytes, count)));
    char* out = output.data() + start;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        if (BlockStays(bytes + i)) {
            std::memcpy(out, bytes + i, kBlock);
            out += kBlock;
            continue;
        }
        for (size_t k = 0; k < kBlock; ++k) out = PutEscapedByte(out, bytes[i + k]);
    }
    for (; i < count; ++i) out = PutEscapedByte(out, bytes[i]);
}

void AppendEscapedXMLText(const PMString& text, std::string& output) {
    std::string work;
    ConvertPMStringToUTF8(text, work);
    if (!MapNextPathFlag) {
        AppendEscapedUTF8(work, output);
        return;
    }
    MapVolumePathToUNC(work);
    MapNextPathFlag = 0;
    // A mapped path holds bytes of the commands' output: as a host string it would be empty
    // unless they are UTF-8.
    std::string escaped;
    AppendEscapedUTF8(work, escaped);
    KeepAsHostText(escaped);
    output += escaped;
}

void EscapeXMLText(const PMString& text, PMString& output) {
    std::string escaped;
    AppendEscapedXMLText(text, escaped);
    ConvertUTF8ToPMString(escaped, output);
}
