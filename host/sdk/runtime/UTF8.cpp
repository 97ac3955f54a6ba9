/*
 * Converts between UTF-8 and UTF-16 without ever failing: malformed input turns into U+FFFD and
 * lone surrogates pass through. Both directions first test for a 16-unit run that is pure ASCII
 * and copy it in one append; everything else is converted one code point at a time.
 */
#include "UTF8.h"

#include <cstdint>
#include <cstring>

namespace hostsdk {
namespace {
// Text is mostly ASCII: blocks of it are checked eight bytes at a time and copied whole; only
// the rest goes character by character.
constexpr size_t kBlock = 16;

// Reads the 16 bytes as two 64-bit words through memcpy, so no aligned access is needed; a set top
// bit in any byte marks non-ASCII.
bool IsASCIIBlock(const char* bytes) {
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, bytes, sizeof words);
    return ((words[0] | words[1]) & 0x8080808080808080ULL) == 0;
}

// Sixteen UTF-16 units fill four words; the mask keeps bits 7 to 15 of each unit, so any unit of
// 0x80 or more fails.
bool IsASCIIBlock(const char16_t* units) {
    std::uint64_t words[kBlock / 4];
    std::memcpy(words, units, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & 0xFF80FF80FF80FF80ULL) == 0;
}
}  // namespace

std::u16string DecodeUTF8Lenient(const std::string& bytes) {
    std::u16string out;
    // Each input byte yields at most one output unit (a four-byte sequence yields two), so the
    // reserved size is never outgrown.
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        if (n - i >= kBlock && IsASCIIBlock(bytes.data() + i)) {
            char16_t units[kBlock];
            for (size_t k = 0; k < kBlock; ++k) units[k] = static_cast<unsigned char>(bytes[i + k]);
            out.append(units, kBlock);
            i += kBlock;
            continue;
        }
        unsigned char b0 = static_cast<unsigned char>(bytes[i]);
        char32_t cp = 0xFFFD;
        size_t extra = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xF4) {
            // The lead byte gives the number of continuation bytes and its payload bits are masked
            // off: for C3 A9, extra is 1, cp starts at 0x03 and becomes 0xE9.
            extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : 1;
            cp = b0 & (0x3F >> extra);
            for (size_t k = 1; k <= extra; ++k) {
                // A missing or wrong continuation byte ends the sequence as U+FFFD after the bytes
                // read so far; the offending byte is decoded again as a lead, so E2 82 41 gives
                // U+FFFD then 'A'.
                if (i + k >= n || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                    cp = 0xFFFD;
                    extra = k - 1;
                    break;
                }
                cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            }
        }
        i += extra + 1;
        // Code points above the BMP are split, so 0x1F600 becomes D83D DE00; values over 0x10FFFF,
        // which F4 leads can reach, become U+FFFD.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(cp > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string EncodeUTF8Lenient(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        if (units.size() - i >= kBlock && IsASCIIBlock(units.data() + i)) {
            char bytes[kBlock];
            for (size_t k = 0; k < kBlock; ++k) bytes[k] = static_cast<char>(units[i + k]);
            out.append(bytes, kBlock);
            // The loop's own increment supplies the last step of the block.
            i += kBlock - 1;
            continue;
        }
        char32_t cp = units[i];
        // Only a high surrogate directly followed by a low one is joined; an unpaired one falls
        // through and is written as a three-byte sequence.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace hostsdk
