// Any bytes encoded: four alphabet letters for every three bytes or fewer, "=" only to complete
// the last group, no other character, and a decoder gives the bytes back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "preview/Base64.h"
#include "tests/support/Base64Decoding.h"

namespace {
void Check(bool holds) {
    if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string encoded = "left over";
    EncodeBase64(data, size, encoded);
    Check(encoded.size() == (size + 2) / 3 * 4);
    const size_t padding = (3 - size % 3) % 3;
    const size_t letters = encoded.size() - padding;
    Check(encoded.find_first_not_of(
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") ==
          (padding ? letters : std::string::npos));
    Check(encoded.compare(letters, padding, std::string(padding, '=')) == 0);
    const std::vector<unsigned char> decoded = testing_support::DecodeBase64(encoded);
    Check(decoded == std::vector<unsigned char>(data, data + size));
    return 0;
}
