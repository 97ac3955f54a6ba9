#pragma once
#include <string>

#include "HostTypes.h"

class IPMStream;
class WideString;
typedef const struct __CFString* CFStringRef;

// The host's string: UTF-16 code units.
class HOSTSDK_API PMString {
public:
    PMString() = default;
    // From UTF-8 (or ASCII) C text; translateDuringCall is accepted for the host's signature.
    PMString(const char* text, int32 translateDuringCall = 0);
    explicit PMString(const WideString& text);
    PMString(const PMString&) = default;
    PMString(PMString&&) noexcept = default;
    PMString& operator=(const PMString&) = default;
    PMString& operator=(PMString&&) noexcept = default;

    bool operator==(const PMString& other) const { return units_ == other.units_; }
    bool operator!=(const PMString& other) const { return units_ != other.units_; }

    bool IsEmpty() const { return units_.empty(); }
    // Number of UTF-16 units.
    int32 CharCount() const { return static_cast<int32>(units_.size()); }
    int32 WCharLength() const { return CharCount(); }
    char16_t operator[](int32 index) const { return units_[static_cast<size_t>(index)]; }
    void SetChar(int32 index, char16_t unit) { units_[static_cast<size_t>(index)] = unit; }
    // Removes the last count units.
    void Truncate(int32 count);

    void Append(const PMString& text) { units_ += text.units_; }
    void Append(const char* text);
    PMString& operator+=(const PMString& text) {
        Append(text);
        return *this;
    }
    PMString& operator+=(const char* text) {
        Append(text);
        return *this;
    }
    // Plain decimal: "-" first when negative, no grouping, no leading zeros.
    void AppendNumber(int32 number);
    // precision -1: as many digits as the value needs (72.0 gives "72", 150.5 gives "150.5").
    void AppendNumber(PMReal number, int32 precision = -1, bool roundToPrecision = false,
                      bool groupDigits = false);

    void SetTranslatable(bool translatable) { translatable_ = translatable; }
    bool IsTranslatable() const { return translatable_; }
    // The host keeps one encoding; the call is accepted for its signature.
    void SetEncoding(int32) {}

    // The leading decimal number of the text; 0 when it holds none. Never throws.
    PMReal GetAsDouble() const;
    int32 GetAsNumber() const;

    void SetString(const PMString& text) { units_ = text.units_; }
    void SetXString(const char16_t* units, int32 count);
    void SetCString(const char* text, int32 encoding = -1);
    void clear() { units_.clear(); }

    // A new CoreFoundation string the caller releases with CFRelease.
    CFStringRef CreateCFString() const;
    std::string GetUTF8String() const;
    // The text in the platform's own encoding (UTF-8 on this host) for C functions; the
    // encoding argument is accepted for the host's signature.
    std::string GetPlatformString(int32) const { return GetUTF8String(); }
    const std::u16string& Units() const { return units_; }

    // Reads or writes the string as an int32 unit count followed by the units.
    void ReadWrite(IPMStream* stream);

private:
    std::u16string units_;
    bool translatable_ = true;
};

HOSTSDK_API extern const PMString kNullString;
