#pragma once
#include <string>

#include "HostTypes.h"

// The host's wide string: UTF-16 code units.
class HOSTSDK_API WideString {
public:
    WideString() = default;
    // A character above U+FFFF becomes a surrogate pair.
    void AppendUTF32TextChar(char32_t character);
    // Appends count UTF-16 units as they stand.
    void Append(const char16_t* units, int32 count);
    const std::u16string& Units() const { return units_; }
    int32 CharCount() const { return static_cast<int32>(units_.size()); }
    bool IsEmpty() const { return units_.empty(); }

private:
    std::u16string units_;
};
