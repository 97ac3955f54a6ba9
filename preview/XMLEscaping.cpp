#include "XMLEscaping.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "preview/TextConversion.h"
#include "preview/VolumePathMapping.h"

uint8 MapNextPathFlag = 0;

namespace {

const std::string EntityAmp = "&amp;";
const std::string EntityLt = "&lt;";
const std::string EntityGt = "&gt;";
const std::string EntityQuot = "&quot;";

// What each byte becomes: itself, nothing (a dropped control byte) or its entity. Each is
// written as one whole word, of which only the first length bytes count.
struct alignas(16) Replacement {
    char bytes[8];
    uint64 length;
};

const std::array<Replacement, 256> kReplacements = [] {
    std::array<Replacement, 256> replacements{};
    for (int byte = 0; byte < 256; ++byte) {
        replacements[byte].bytes[0] = static_cast<char>(byte);
        const bool dropped = byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D;
        replacements[byte].length = dropped ? 0 : 1;
    }
    for (const auto& [byte, entity] : {std::pair{'"', &EntityQuot}, std::pair{'&', &EntityAmp},
                                       std::pair{'<', &EntityLt}, std::pair{'>', &EntityGt}}) {
        Replacement& replacement = replacements[static_cast<unsigned char>(byte)];
        std::memcpy(replacement.bytes, entity->data(), entity->size());
        replacement.length = entity->size();
    }
    return replacements;
}();
constexpr size_t kReplacementWord = sizeof Replacement::bytes;

// Most text has nothing to escape: it is tested sixteen bytes at a time, with the compiler's
// vector types (SSE2 or NEON, whichever the machine has), and copied as it stands.
constexpr size_t kBlock = 16;
using Bytes16 = unsigned char __attribute__((vector_size(kBlock)));

Bytes16 LoadBlock(const unsigned char* bytes) {
    Bytes16 block;
    std::memcpy(&block, bytes, kBlock);
    return block;
}

// The sum of the block's bytes, each small enough that no eight of them pass 255.
size_t ByteSum(Bytes16 block) {
    uint64 halves[2];
    std::memcpy(halves, &block, kBlock);
    // A multiplication adds the eight bytes of each half into its top byte.
    constexpr uint64 kOnes = 0x0101010101010101ULL;
    return static_cast<size_t>(((halves[0] * kOnes) >> 56) + ((halves[1] * kOnes) >> 56));
}

Bytes16 Marks(Bytes16 block) {
    return (Bytes16)((block < 0x20) | (block == '"') | (block == '&') | (block == '<') |
                     (block == '>'));
}

bool BlockStays(const unsigned char* bytes) {
    const Bytes16 marks = Marks(LoadBlock(bytes));
    uint64 halves[2];
    std::memcpy(halves, &marks, kBlock);
    return (halves[0] | halves[1]) == 0;
}

size_t EscapedBlockLength(const unsigned char* bytes) {
    if (BlockStays(bytes)) return kBlock;
    const Bytes16 block = LoadBlock(bytes);
    // What each byte adds: an entity's length less one; what a dropped byte takes away: one.
    const auto longer = [](const std::string& entity) {
        return static_cast<unsigned char>(entity.size() - 1);
    };
    const Bytes16 added = ((Bytes16)(block == '"') & longer(EntityQuot)) +
                          ((Bytes16)(block == '&') & longer(EntityAmp)) +
                          ((Bytes16)((block == '<') | (block == '>')) & longer(EntityLt));
    const Bytes16 dropped =
        (Bytes16)((block < 0x20) & (block != 0x09) & (block != 0x0A) & (block != 0x0D)) &
        static_cast<unsigned char>(1);
    return kBlock + ByteSum(added) - ByteSum(dropped);
}

// The length of the escaped text.
size_t EscapedLength(const unsigned char* bytes, size_t count) {
    size_t length = 0;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) length += EscapedBlockLength(bytes + i);
    for (; i < count; ++i) length += kReplacements[bytes[i]].length;
    return length;
}

char* PutEscapedByte(char* out, unsigned char byte) {
    const Replacement& replacement = kReplacements[byte];
    std::memcpy(out, replacement.bytes, kReplacementWord);
    return out + replacement.length;
}

// Where each replacement goes is worked out first, so that no write waits for the one before.
char* PutEscapedBlock(char* out, const unsigned char* bytes) {
    size_t offsets[kBlock];
    size_t length = 0;
    for (size_t k = 0; k < kBlock; ++k) {
        offsets[k] = length;
        length += kReplacements[bytes[k]].length;
    }
    for (size_t k = 0; k < kBlock; ++k) {
        std::memcpy(out + offsets[k], kReplacements[bytes[k]].bytes, kReplacementWord);
    }
    return out + length;
}

}  // namespace

void AppendEscapedUTF8(std::string_view text, std::string& output) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t count = text.size();
    const size_t start = output.size();
    const size_t length = EscapedLength(bytes, count);
    // Room for the whole word of the last replacement, given back at the end.
    output.resize(start + length + kReplacementWord);
    char* out = output.data() + start;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        if (BlockStays(bytes + i)) {
            std::memcpy(out, bytes + i, kBlock);
            out += kBlock;
            continue;
        }
        out = PutEscapedBlock(out, bytes + i);
    }
    for (; i < count; ++i) out = PutEscapedByte(out, bytes[i]);
    output.resize(start + length);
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
