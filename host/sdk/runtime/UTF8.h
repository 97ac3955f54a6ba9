#pragma once
// Lenient UTF-8 <-> UTF-16 for the host string's own conversions: bad bytes become U+FFFD and
// unpaired surrogates are written as they stand.
#include <string>

namespace hostsdk {
std::u16string DecodeUTF8Lenient(const std::string& bytes);
std::string EncodeUTF8Lenient(const std::u16string& units);
}  // namespace hostsdk
