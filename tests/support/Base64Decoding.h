#pragma once
// Turns Base64 text back into bytes, to look at what a rendering encoded.
#include <string>
#include <vector>

namespace testing_support {
std::vector<unsigned char> DecodeBase64(const std::string& text);
}
