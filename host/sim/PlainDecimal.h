#pragma once
// Numbers as a person types them on preview-host's command line: plain decimal.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

// The value of the text when it is a plain decimal number from lowest to highest: digits alone,
// without a leading zero unless it is "0", and with a minus first only when lowest is below zero.
// Nothing for any other text (blanks, a plus, hex, octal, "-0", an empty text) or another value.
std::optional<int64_t> ParsePlainDecimal(std::string_view text, int64_t lowest, int64_t highest);

}  // namespace sim
