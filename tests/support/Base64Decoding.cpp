/*
 * Decodes standard Base64 by feeding six bits per character into an accumulator and emitting a
 * byte whenever eight or more are pending; decoding stops at the first '='.
 */
#include "Base64Decoding.h"

namespace testing_support {

std::vector<unsigned char> DecodeBase64(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = (bits << 6) | static_cast<unsigned int>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            // For "TQ==": after two characters 12 bits are pending, the top 8 become one byte, and
            // the last 4 are dropped at the '='.
            bytes.push_back(static_cast<unsigned char>(bits >> count));
        }
    }
    return bytes;
}

}  // namespace testing_support
