#include "Base64.h"

#include <array>
#include <cstring>

namespace {
const std::string Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two letters of every 12-bit value, so a group of three bytes takes two look-ups.
using LetterPair = std::array<char, 2>;
const std::array<LetterPair, 4096> Base64LetterPairs = [] {
    std::array<LetterPair, 4096> pairs{};
    for (size_t value = 0; value < pairs.size(); ++value) {
        pairs[value] = {Base64Alphabet[value >> 6], Base64Alphabet[value & 0x3F]};
    }
    return pairs;
}();

void PutLetters(uint32 group, char* letters) {
    std::memcpy(letters, Base64LetterPairs[(group >> 12) & 0xFFF].data(), 2);
    std::memcpy(letters + 2, Base64LetterPairs[group & 0xFFF].data(), 2);
}

void PutGroup(const uint8* bytes, char* letters) {
    PutLetters(
        (static_cast<uint32>(bytes[0]) << 16) | (static_cast<uint32>(bytes[1]) << 8) | bytes[2],
        letters);
}

// Two groups from one eight-byte read, first byte highest.
void PutTwoGroups(const uint8* bytes, char* letters) {
    uint64 word = 0;
    for (int k = 0; k < 8; ++k) word = (word << 8) | bytes[k];
    PutLetters(static_cast<uint32>(word >> 40), letters);
    PutLetters(static_cast<uint32>(word >> 16), letters + 4);
}
}  // namespace

void EncodeBase64(const uint8* bytes, uint64 count, std::string& output) {
    output.clear();
    if (count == 0) return;
    // Sized once; every letter is written in place.
    output.resize(4 * ((count + 2) / 3));
    char* letters = output.data();
    const uint64 wholeGroups = count / 3;
    uint64 group = 0;
    // Pairs of groups while eight bytes can be read; the last groups one by one.
    for (; 3 * group + 8 <= count; group += 2) {
        PutTwoGroups(bytes + 3 * group, letters + 4 * group);
    }
    for (; group < wholeGroups; ++group) PutGroup(bytes + 3 * group, letters + 4 * group);
    const uint64 remaining = count - 3 * wholeGroups;
    if (remaining == 0) return;
    // The last group completed with zero bytes; "=" stands for each byte it lacked.
    uint8 last[3] = {0, 0, 0};
    std::memcpy(last, bytes + 3 * wholeGroups, remaining);
    char* end = letters + 4 * wholeGroups;
    PutGroup(last, end);
    end[3] = '=';
    if (remaining == 1) end[2] = '=';
}
