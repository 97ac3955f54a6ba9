/*
 * Uses iconv as an independent converter between UTF-8 and UTF-16LE. Convert makes one iconv call
 * into a buffer sized from the input, keeps the bytes written and counts the input bytes left
 * unconverted. DecodeUTF8 rejects any input with bytes left over and rebuilds the units low byte
 * first. EncodeUTF8Start flattens the units to little-endian bytes and reports how many whole
 * units were consumed.
 */
#include "UTF8Oracle.h"

#include <iconv.h>

#include <cstdlib>
#include <vector>

namespace fuzzing {
namespace {

// What converts of the input, up to the first sequence that does not; the bytes left over.
struct Converted {
    std::vector<char> output;
    size_t left = 0;
};

Converted Convert(const char* to, const char* from, const char* input, size_t bytes) {
    iconv_t converter = ::iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) std::abort();
    Converted result;
    // The buffer is twice the input plus 8 bytes. UTF-8 to UTF-16 at most doubles the size (1 byte
    // becomes 2, 4 bytes stay 4), and UTF-16 to UTF-8 grows it at most 1.5 times (2 bytes become
    // 3), so the single iconv call never runs short of room.
    result.output.resize(bytes * 2 + 8);
    char* in = const_cast<char*>(input);
    result.left = bytes;
    char* out = result.output.data();
    size_t outLeft = result.output.size();
    ::iconv(converter, &in, &result.left, &out, &outLeft);
    ::iconv_close(converter);
    // iconv lowers outLeft by each byte it writes, so this trims the buffer to exactly the output.
    result.output.resize(result.output.size() - outLeft);
    return result;
}

}  // namespace

std::optional<std::u16string> DecodeUTF8(std::string_view bytes) {
    const Converted converted = Convert("UTF-16LE", "UTF-8", bytes.data(), bytes.size());
    if (converted.left != 0) return std::nullopt;
    std::u16string units(converted.output.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] =
            static_cast<char16_t>(static_cast<unsigned char>(converted.output[2 * i]) |
                                  static_cast<unsigned char>(converted.output[2 * i + 1]) << 8);
    }
    return units;
}

EncodedStart EncodeUTF8Start(std::u16string_view units) {
    std::vector<char> little(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        little[2 * i] = static_cast<char>(units[i] & 0xFF);
        little[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    const Converted converted = Convert("UTF-8", "UTF-16LE", little.data(), little.size());
    // converted.left / 2 counts the units not converted. For example, 5 units with an unpaired
    // surrogate at index 3 stop iconv with 4 bytes left, which gives 5 - 2 = 3 units.
    return {std::string(converted.output.begin(), converted.output.end()),
            units.size() - converted.left / 2};
}

}  // namespace fuzzing
