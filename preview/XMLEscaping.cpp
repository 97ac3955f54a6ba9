#include "XMLEscaping.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "CFString.h"
#include "preview/TextConversion.h"
#include "preview/VolumePathMapping.h"

uint8 MapNextPathFlag = 0;

namespace {

const std::string EntityAmp = "&amp;";
const std::string EntityLt = "&lt;";
const std::string EntityGt = "&gt;";
const std::string EntityQuot = "&quot;";

// What each byte becomes: itself, nothing (a control byte XML refuses) or its entity. Each is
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

// U+FFFE and U+FFFF, which XML cannot hold, are the characters left out whole. Their UTF-8 forms
// begin with 0xEF, as few others do: a block holding that byte takes the road of one byte at a
// time, which sees across the block's end.
constexpr unsigned char kNonCharacterLead = 0xEF;

bool NonCharacterAt(const unsigned char* bytes, size_t left) {
    return left >= 3 && bytes[0] == kNonCharacterLead && bytes[1] == 0xBF &&
           (bytes[2] == 0xBE || bytes[2] == 0xBF);
}
constexpr size_t kNonCharacterBytes = 3;

// Most text has nothing to escape: it is tested sixteen bytes at a time, with the compiler's
// vector types (SSE2 or NEON, whichever the machine has), and copied as it stands.
constexpr size_t kBlock = 16;
using Bytes16 = unsigned char __attribute__((vector_size(kBlock)));

Bytes16 LoadBlock(const unsigned char* bytes) {
    Bytes16 block;
    std::memcpy(&block, bytes, kBlock);
    return block;
}

bool AnySet(Bytes16 marks) {
    uint64 halves[2];
    std::memcpy(halves, &marks, kBlock);
    return (halves[0] | halves[1]) != 0;
}

// The sum of the block's bytes, each small enough that no eight of them pass 255.
size_t ByteSum(Bytes16 block) {
    uint64 halves[2];
    std::memcpy(halves, &block, kBlock);
    // A multiplication adds the eight bytes of each half into its top byte.
    constexpr uint64 kOnes = 0x0101010101010101ULL;
    return static_cast<size_t>(((halves[0] * kOnes) >> 56) + ((halves[1] * kOnes) >> 56));
}

// The control bytes XML refuses.
Bytes16 Dropped(Bytes16 block) {
    return (Bytes16)((block < 0x20) & (block != 0x09) & (block != 0x0A) & (block != 0x0D));
}

// The bytes that do not come out as they stand.
Bytes16 Marks(Bytes16 block) {
    // '"' and '&' differ only in the bit 0x04, '<' and '>' only in 0x02: one test takes each pair.
    static_assert(('"' | 0x04) == '&' && ('<' | 0x02) == '>');
    return (Bytes16)((block < 0x20) | ((block & 0xFB) == '"') | ((block & 0xFD) == '<'));
}

// The block's escaped length, for a block without kNonCharacterLead.
size_t EscapedBlockLength(Bytes16 block) {
    // What each byte adds: an entity's length less one; what a dropped byte takes away: one.
    const auto longer = [](const std::string& entity) {
        return static_cast<unsigned char>(entity.size() - 1);
    };
    const Bytes16 added = ((Bytes16)(block == '"') & longer(EntityQuot)) +
                          ((Bytes16)(block == '&') & longer(EntityAmp)) +
                          ((Bytes16)((block == '<') | (block == '>')) & longer(EntityLt));
    return kBlock + ByteSum(added) - ByteSum(Dropped(block) & static_cast<unsigned char>(1));
}

// The escaped length of the character or byte at bytes[at], and at moved past it; counts the
// characters left out whole.
size_t EscapedLengthAt(const unsigned char* bytes, size_t count, size_t& at,
                       size_t& nonCharacters) {
    if (NonCharacterAt(bytes + at, count - at)) {
        at += kNonCharacterBytes;
        ++nonCharacters;
        return 0;
    }
    return kReplacements[bytes[at++]].length;
}

// The length of the escaped text, and how many characters are left out whole.
size_t EscapedLength(const unsigned char* bytes, size_t count, size_t& nonCharacters) {
    size_t length = 0;
    size_t i = 0;
    while (i + kBlock <= count) {
        const Bytes16 block = LoadBlock(bytes + i);
        const Bytes16 leads = (Bytes16)(block == kNonCharacterLead);
        if (!AnySet(Marks(block) | leads)) {
            length += kBlock;
            i += kBlock;
        } else if (!AnySet(leads)) {
            length += EscapedBlockLength(block);
            i += kBlock;
        } else {
            for (const size_t end = i + kBlock; i < end;) {
                length += EscapedLengthAt(bytes, count, i, nonCharacters);
            }
        }
    }
    while (i < count) length += EscapedLengthAt(bytes, count, i, nonCharacters);
    return length;
}

// Puts the escaped character or byte at bytes[at], and moves at past it.
template <bool kLeaveOutNonCharacters>
char* PutEscapedAt(char* out, const unsigned char* bytes, size_t count, size_t& at) {
    if (kLeaveOutNonCharacters && NonCharacterAt(bytes + at, count - at)) {
        at += kNonCharacterBytes;
        return out;
    }
    const Replacement& replacement = kReplacements[bytes[at++]];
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

// Puts the escaped text. Text without U+FFFE and U+FFFF, nearly all, is not searched for them.
template <bool kLeaveOutNonCharacters>
char* PutEscaped(char* out, const unsigned char* bytes, size_t count) {
    size_t i = 0;
    while (i + kBlock <= count) {
        const Bytes16 block = LoadBlock(bytes + i);
        const Bytes16 leads = (Bytes16)(block == kNonCharacterLead);
        if (!AnySet(kLeaveOutNonCharacters ? Marks(block) | leads : Marks(block))) {
            std::memcpy(out, bytes + i, kBlock);
            out += kBlock;
            i += kBlock;
        } else if (!kLeaveOutNonCharacters || !AnySet(leads)) {
            out = PutEscapedBlock(out, bytes + i);
            i += kBlock;
        } else {
            for (const size_t end = i + kBlock; i < end;) {
                out = PutEscapedAt<kLeaveOutNonCharacters>(out, bytes, count, i);
            }
        }
    }
    while (i < count) out = PutEscapedAt<kLeaveOutNonCharacters>(out, bytes, count, i);
    return out;
}

// The host text's UTF-8 form up to its first U+0000. A surrogate without its partner, which has
// none, is left out where the conversion alone would end the text.
void AppendUTF8LeavingOutLoneSurrogates(const PMString& text, std::string& output) {
    const std::unique_ptr<const __CFString, decltype(&CFRelease)> string(text.CreateCFString(),
                                                                         &CFRelease);
    const CFIndex units = CFStringGetLength(string.get());
    const size_t start = output.size();
    CFIndex at = 0;
    while (at < units) {
        CFIndex bytes = 0;
        const CFIndex converted =
            CFStringGetBytes(string.get(), CFRangeMake(at, units - at), kCFStringEncodingUTF8, 0,
                             false, nullptr, 0, &bytes);
        const size_t end = output.size();
        output.resize(end + static_cast<size_t>(bytes));
        CFStringGetBytes(string.get(), CFRangeMake(at, converted), kCFStringEncodingUTF8, 0, false,
                         reinterpret_cast<UInt8*>(output.data() + end), bytes, nullptr);
        at += converted;
        // The unit that stopped the conversion.
        if (at < units) ++at;
    }
    const size_t zero = output.find('\0', start);
    if (zero != std::string::npos) output.resize(zero);
}

}  // namespace

void AppendEscapedUTF8(std::string_view text, std::string& output) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t count = text.size();
    const size_t start = output.size();
    size_t nonCharacters = 0;
    const size_t length = EscapedLength(bytes, count, nonCharacters);
    // Room for the whole word of the last replacement, given back at the end.
    output.resize(start + length + kReplacementWord);
    char* out = output.data() + start;
    if (nonCharacters == 0) {
        PutEscaped<false>(out, bytes, count);
    } else {
        PutEscaped<true>(out, bytes, count);
    }
    output.resize(start + length);
}

void AppendEscapedXMLText(const PMString& text, std::string& output) {
    std::string work;
    AppendUTF8LeavingOutLoneSurrogates(text, work);
    if (MapNextPathFlag) {
        MapVolumePathToUNC(work);
        MapNextPathFlag = 0;
    }
    AppendEscapedUTF8(work, output);
}

void EscapeXMLText(const PMString& text, PMString& output) {
    std::string escaped;
    AppendEscapedXMLText(text, escaped);
    ConvertUTF8ToPMString(escaped, output);
}
