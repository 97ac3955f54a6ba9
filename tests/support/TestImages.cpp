#include "TestImages.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace testing_support {

void WriteOnePixelTIFF(const std::string& path) {
    std::vector<unsigned char> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto add16 = [&](unsigned v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto add32 = [&](unsigned v) {
        bytes.insert(bytes.end(),
                     {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    const std::pair<unsigned, unsigned> entries[] = {{256, 1}, {257, 1}, {258, 8}, {259, 1},
                                                     {262, 1}, {273, 0}, {278, 1}, {279, 1}};
    const unsigned pixelOffset = 8 + 2 + 12 * std::size(entries) + 4;
    add16(std::size(entries));
    for (const auto& [tag, value] : entries) {
        add16(tag);
        add16(3);  // SHORT
        add32(1);
        add32(tag == 273 ? pixelOffset : value);
    }
    add32(0);
    bytes.push_back(128);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<char*>(bytes.data()), static_cast<long>(bytes.size()));
}

}  // namespace testing_support
