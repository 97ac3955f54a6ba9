#pragma once
// The C library's own converter as a second opinion on UTF-8 and UTF-16, so a target checks our
// conversions against code that is not ours.
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing {

// The UTF-16 units of valid UTF-8 text; nothing when it is not valid.
std::optional<std::u16string> DecodeUTF8(std::string_view bytes);
// The UTF-8 text of the longest well-formed start of the UTF-16 units (up to the first unpaired
// surrogate), and how many units that start holds.
struct EncodedStart {
    std::string text;
    size_t units = 0;
};
EncodedStart EncodeUTF8Start(std::u16string_view units);

}  // namespace fuzzing
