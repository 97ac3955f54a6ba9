/*
 * Tests EncodeBase64 against fixed padded encodings and, over many lengths, against the length
 * rule, the output alphabet and a round trip through a small local decoder.
 */
#include "preview/Base64.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::string Encode(const std::vector<uint8>& bytes) {
    // The output starts non-empty, so every expected string also proves that the encoder replaces
    // what the string held rather than appending to it.
    std::string output = "text held before";
    EncodeBase64(bytes.data(), bytes.size(), output);
    return output;
}

// The reverse, for checking long encodings.
std::vector<uint8> Decode(const std::string& text) {
    // Gathers 6 bits per character and emits a byte once 8 are waiting, stopping at the first
    // padding sign. For "Zg==", Z gives 25 and g gives 32; after g, 12 bits are held, 4 remain
    // after the byte, and shifting right by 4 yields 0x66, the letter f.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8> bytes;
    uint32 bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        // find gives npos for a character outside the alphabet; the alphabet check in the test
        // catches such output first.
        bits = (bits << 6) | static_cast<uint32>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<uint8>(bits >> count));
        }
    }
    return bytes;
}

// 0xFB 0xEF 0xBE splits into four 6-bit groups of 62 each, giving "++++"; one byte leaves two
// padding signs and two bytes leave one.
TEST(EncodeBase64, EncodesWithPadding) {
    const struct {
        std::vector<uint8> bytes;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{'f', 'o', 'o', 'b'}, "Zm9vYg=="},
        {{'f', 'o', 'o', 'b', 'a'}, "Zm9vYmE="},
        {{'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"},
        {{0xFF, 0xFF, 0xFF}, "////"},
        {{0x00, 0x00, 0x00}, "AAAA"},
        {{0xFB, 0xEF, 0xBE}, "++++"},
        {{0x00}, "AA=="},
        {{0xFF}, "/w=="},
        {{0xFF, 0xFF}, "//8="},
        {{'A', 0x00, 'B'}, "QQBC"},
        {{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, Encode(c.bytes));
    }
}

TEST(EncodeBase64, LengthIsFourPerStartedGroupOfThree) {
    // The three large counts leave remainders 2, 0 and 1 when divided by 3, so every final group
    // size is also tried on a long input.
    std::vector<size_t> counts = {29999, 30000, 30001};
    // Every way a short text splits into the groups the encoder takes together and alone.
    for (size_t count = 0; count <= 64; ++count) counts.push_back(count);
    for (size_t count : counts) {
        SCOPED_TRACE(count);
        std::vector<uint8> bytes(count);
        // Adding i / 256 shifts the pattern each time the byte values wrap, so longer inputs do
        // not simply repeat.
        for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8>(i * 7 + i / 256);
        const std::string text = Encode(bytes);
        // Four characters per started group of three: 4 bytes start 2 groups and give 8
        // characters, 0 bytes give none.
        EXPECT_EQ(4 * ((count + 2) / 3), text.size());
        EXPECT_EQ(std::string::npos,
                  text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789+/="));
        EXPECT_EQ(bytes, Decode(text));
    }
}
}  // namespace
