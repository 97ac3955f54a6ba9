/*
 * Implements the CoreFoundation string calls over a heap-allocated UTF-16 buffer. Strings are made
 * from strict UTF-8 or from raw UTF-16 units, read back as units or converted to UTF-8 or
 * native-order UTF-16 bytes, and freed with CFRelease. An atomic counter rises for each string
 * made and falls for each release, so CFLiveObjectCount can show leaks. Both conversion directions
 * first copy runs of pure ASCII in whole 16-unit blocks, then handle one character at a time until
 * the next run.
 */
#include "CFString.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

// The units are kept exactly as made, so CFStringGetCharactersPtr can always hand them out without
// a copy.
struct __CFString {
    std::u16string units;
};

namespace {
// Atomic so strings made and released on different threads still keep an exact count.
std::atomic<long> gLiveObjects{0};

CFStringRef MakeString(std::u16string units) {
    // Counted before allocation; every string made here goes through this function, which keeps
    // CFRelease's decrement balanced.
    ++gLiveObjects;
    return new __CFString{std::move(units)};
}

// Continuation bytes have the bit pattern 10xxxxxx; the terminating zero byte fails this test, so
// a sequence cut short by the end of the text is rejected without reading past it.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Text is mostly ASCII: blocks of it are checked eight bytes at a time and copied whole; only
// the rest goes character by character.
constexpr size_t kBlock = 16;

// Sixteen UTF-16 units fill four 64-bit words; each 16-bit lane is masked with 0xFF80, so any unit
// of 0x80 or above fails the block.
bool IsASCIIBlock(const char16_t* units) {
    std::uint64_t words[kBlock / 4];
    std::memcpy(words, units, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & 0xFF80FF80FF80FF80ULL) == 0;
}

// Sixteen bytes fill two 64-bit words; any byte with its top bit set fails the block.
bool IsASCIIBlock(const unsigned char* bytes) {
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, bytes, sizeof words);
    return ((words[0] | words[1]) & 0x8080808080808080ULL) == 0;
}

// How many units or bytes from the start are ASCII, counted in whole blocks (the rest is left to
// the character-by-character road).
template <class Unit>
size_t ASCIIBlocks(const Unit* text, size_t count) {
    // Stops at the first block holding a non-ASCII unit, or when fewer than 16 remain. For 40
    // ASCII units the result is 32, and the last 8 go through the single-character path.
    size_t done = 0;
    while (count - done >= kBlock && IsASCIIBlock(text + done)) done += kBlock;
    return done;
}

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
bool DecodeUTF8(const unsigned char* s, std::u16string& out) {
    // The input is read only up to its first zero byte, so embedded zeros end the text.
    const size_t length = std::strlen(reinterpret_cast<const char*>(s));
    const unsigned char* const end = s + length;
    // Never more units than bytes.
    out.resize(length);
    char16_t* unit = out.data();
    while (s < end) {
        // Each pass copies a whole-block ASCII run, then decodes exactly one character, ASCII or
        // not, before looking for the next run.
        const size_t ascii = ASCIIBlocks(s, static_cast<size_t>(end - s));
        for (size_t k = 0; k < ascii; ++k) unit[k] = s[k];
        unit += ascii;
        s += ascii;
        if (s == end) break;
        unsigned char b0 = *s;
        char32_t cp;
        int extra;
        if (b0 < 0x80) {
            cp = b0;
            extra = 0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            if (!IsContinuation(s[i])) return false;
            // Example: C3 A9 gives cp = (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        // Rejects overlong three- and four-byte forms, values above U+10FFFF and encoded
        // surrogates.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        if (cp >= 0x10000) {
            // Example: U+1F600 becomes 0xF600 after the subtraction, then 0xD800 + 0x3D = 0xD83D
            // and 0xDC00 + 0x200 = 0xDE00.
            cp -= 0x10000;
            *unit++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *unit++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *unit++ = static_cast<char16_t>(cp);
        }
        s += extra + 1;
    }
    // Shrinks to the units actually written; the initial size of one unit per byte is never
    // exceeded, because every UTF-8 character takes at least as many bytes as it yields units.
    out.resize(static_cast<size_t>(unit - out.data()));
    return true;
}

// UTF-8 of the character at units[i]; 0 when it cannot be converted (an unpaired surrogate).
int EncodeCharacter(const std::u16string& units, CFIndex i, CFIndex end, unsigned char out[4],
                    int& unitsUsed) {
    char32_t cp = units[static_cast<size_t>(i)];
    unitsUsed = 1;
    // A high surrogate needs a following low surrogate inside the range's end, not merely inside
    // the string.
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (i + 1 >= end) return 0;
        char32_t low = units[static_cast<size_t>(i + 1)];
        if (low < 0xDC00 || low > 0xDFFF) return 0;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        unitsUsed = 2;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        return 0;
    }
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}
}  // namespace

extern "C" {

// Only UTF-8 is accepted; any other encoding, a null text or invalid bytes give null without
// counting an object.
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding) {
    if (!text || encoding != kCFStringEncodingUTF8) return nullptr;
    std::u16string units;
    if (!DecodeUTF8(reinterpret_cast<const unsigned char*>(text), units)) return nullptr;
    return MakeString(std::move(units));
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* units, CFIndex count) {
    // A null pointer is accepted only with a count of zero, which gives an empty string.
    if (count < 0 || (count > 0 && !units)) return nullptr;
    return MakeString(
        std::u16string(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(count)));
}

CFIndex CFStringGetLength(CFStringRef text) {
    return text ? static_cast<CFIndex>(text->units.size()) : 0;
}

const UniChar* CFStringGetCharactersPtr(CFStringRef text) {
    return text ? reinterpret_cast<const UniChar*>(text->units.data()) : nullptr;
}

CFIndex CFStringGetBytes(CFStringRef text, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen) {
    CFIndex converted = 0;
    CFIndex used = 0;
    const CFIndex length = CFStringGetLength(text);
    // An out-of-range or negative range converts nothing and reports 0 units and 0 bytes.
    if (text && range.location >= 0 && range.length >= 0 && range.location <= length &&
        range.length <= length - range.location) {
        const CFIndex end = range.location + range.length;
        const char16_t* const units = text->units.data();
        CFIndex i = range.location;
        if (encoding == kCFStringEncodingUnicode) {
            CFIndex count = range.length;
            // Without a buffer the call only measures: all units are counted and two bytes are
            // reported for each. With a buffer, only as many units as fit whole are copied.
            if (buffer) {
                count = std::min(count, maxBufLen / 2);
                std::memcpy(buffer, units + i, static_cast<size_t>(count) * 2);
            }
            converted = count;
            used = 2 * count;
        }
        while (encoding == kCFStringEncodingUTF8 && i < end) {
            size_t ascii = static_cast<size_t>(end - i);
            // With a buffer, the ASCII run is capped at the bytes still free, so the block copy
            // cannot overrun it.
            if (buffer) ascii = std::min(ascii, static_cast<size_t>(maxBufLen - used));
            ascii = ASCIIBlocks(units + i, ascii);
            if (buffer) {
                for (size_t k = 0; k < ascii; ++k)
                    buffer[used + k] = static_cast<UInt8>(units[i + k]);
            }
            used += static_cast<CFIndex>(ascii);
            i += static_cast<CFIndex>(ascii);
            converted += static_cast<CFIndex>(ascii);
            if (i == end) break;

            unsigned char bytes[4];
            int unitsUsed = 1;
            int count = EncodeCharacter(text->units, i, end, bytes, unitsUsed);
            // An unpaired surrogate ends the conversion when lossByte is 0; otherwise it becomes
            // one loss byte for one unit.
            if (count == 0) {
                if (lossByte == 0) break;
                bytes[0] = lossByte;
                count = 1;
            }
            if (buffer) {
                // A character that does not fit whole stops the conversion, so the buffer never
                // holds part of a character.
                if (used + count > maxBufLen) break;
                std::memcpy(buffer + used, bytes, static_cast<size_t>(count));
            }
            used += count;
            i += unitsUsed;
            converted += unitsUsed;
        }
    }
    if (usedBufLen) *usedBufLen = used;
    return converted;
}

void CFRelease(CFTypeRef object) {
    if (!object) return;
    --gLiveObjects;
    // Every object this library makes is a __CFString, so the cast holds for any object it handed
    // out.
    delete static_cast<const __CFString*>(object);
}

long CFLiveObjectCount() { return gLiveObjects.load(); }
}
