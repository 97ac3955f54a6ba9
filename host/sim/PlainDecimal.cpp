/*
 * Checks the shape of the text character by character first and only then converts it with
 * std::from_chars. from_chars also rejects values too large for int64_t.
 */
#include "PlainDecimal.h"

#include <algorithm>
#include <charconv>

namespace sim {

std::optional<int64_t> ParsePlainDecimal(std::string_view text, int64_t lowest, int64_t highest) {
    const bool negative = text.starts_with('-');
    // A minus sign is refused at once when the range holds no negatives.
    if (negative && lowest >= 0) return std::nullopt;
    const std::string_view digits = text.substr(negative ? 1 : 0);
    const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    // Zero is written "0" alone: neither "00" nor "-0".
    if (!allDigits || (digits.front() == '0' && (digits.size() > 1 || negative))) {
        return std::nullopt;
    }
    int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Twenty nines, for example, make from_chars report an out-of-range error and give nothing.
    if (error != std::errc() || last != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sim
