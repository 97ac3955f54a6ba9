#pragma once
// Ways a target reads its input bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Pairs of bytes as UTF-16 units, low byte first; an odd last byte is dropped.
inline std::u16string AsUnits(const uint8_t* data, size_t size) {
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    return units;
}

}  // namespace fuzzing
