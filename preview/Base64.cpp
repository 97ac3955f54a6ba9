#include "Base64.h"

namespace {
const std::string Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

void EncodeBase64(const uint8* bytes, uint64 count, std::string& output) {
    output.clear();
    if (count == 0) return;
    output.reserve(4 * ((count + 2) / 3));
    uint64 i = 0;
    for (; i + 3 <= count; i += 3) {
        const uint8 b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        output.push_back(Base64Alphabet[b0 >> 2]);
        output.push_back(Base64Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
        output.push_back(Base64Alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)]);
        output.push_back(Base64Alphabet[b2 & 0x3F]);
    }
    const uint64 remaining = count - i;
    if (remaining == 0) return;
    const uint8 b0 = bytes[i], b1 = remaining == 2 ? bytes[i + 1] : 0;
    output.push_back(Base64Alphabet[b0 >> 2]);
    output.push_back(Base64Alphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
    if (remaining == 2) {
        output.push_back(Base64Alphabet[(b1 & 0x0F) << 2]);
        output.push_back('=');
    } else {
        output.append("==");
    }
}
