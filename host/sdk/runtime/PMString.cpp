/*
 * Stores text as UTF-16 units, converting to and from UTF-8 through the hostsdk UTF8 helpers. It
 * parses numbers with std::from_chars, writes them with std::to_chars, and streams as a 32-bit
 * count followed by one 16-bit value per unit.
 */
#include "PMString.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "CFString.h"
#include "IPMStream.h"
#include "UTF8.h"

const PMString kNullString;

PMString::PMString(const char* text, int32) {
    if (text) units_ = hostsdk::DecodeUTF8Lenient(text);
}

void PMString::Truncate(int32 count) {
    if (count <= 0) return;
    // Drops count units from the end; asking for more than the length empties the string, so
    // truncating "abc" by 5 gives "".
    units_.resize(units_.size() > static_cast<size_t>(count) ? units_.size() - count : 0);
}

void PMString::Append(const char* text) {
    if (text) units_ += hostsdk::DecodeUTF8Lenient(text);
}

void PMString::AppendNumber(int32 number) {
    // Sixteen bytes hold the longest int32 text, "-2147483648", which has 11.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, number);
    units_.append(digits, result.ptr);
}

void PMString::AppendNumber(PMReal number, int32 precision, bool, bool) {
    char digits[64];
    std::to_chars_result result;
    // A precision of 2 writes 3.14159 as "3.14"; a negative precision writes the shortest text
    // that reads back exactly.
    if (precision >= 0) {
        result = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed,
                               precision);
    } else {
        result = std::to_chars(digits, digits + sizeof digits, number);
    }
    units_.append(digits, result.ptr);
}

PMReal PMString::GetAsDouble() const {
    std::string text = GetUTF8String();
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    // std::from_chars accepts neither leading blanks nor '+', so both are skipped here. Trailing
    // text is ignored, so "  +12abc" gives 12, and text with no number gives 0.
    if (*begin == '+') ++begin;
    double value = 0.0;
    auto result = std::from_chars(begin, text.c_str() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

int32 PMString::GetAsNumber() const {
    PMReal value = GetAsDouble();
    // NaN gives 0, and anything at or below -2147483648 clamps to INT32_MIN. In range, the cast
    // truncates toward zero, so -3.7 gives -3.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32>(value);
}

void PMString::SetXString(const char16_t* units, int32 count) {
    if (count <= 0 || !units) {
        units_.clear();
    } else {
        units_.assign(units, static_cast<size_t>(count));
    }
}

void PMString::SetCString(const char* text, int32) {
    units_ = text ? hostsdk::DecodeUTF8Lenient(text) : std::u16string();
}

CFStringRef PMString::CreateCFString() const {
    return CFStringCreateWithCharacters(kCFAllocatorDefault,
                                        reinterpret_cast<const UniChar*>(units_.data()),
                                        static_cast<CFIndex>(units_.size()));
}

std::string PMString::GetUTF8String() const { return hostsdk::EncodeUTF8Lenient(units_); }

void PMString::ReadWrite(IPMStream* stream) {
    if (!stream) return;
    if (stream->IsWriting()) {
        int32 count = CharCount();
        stream->XferInt32(count);
        for (char16_t unit : units_) {
            int16 value = static_cast<int16>(unit);
            stream->XferInt16(value);
        }
        return;
    }
    int32 count = 0;
    stream->XferInt32(count);
    units_.clear();
    // Reads unit by unit, so a count the stream cannot back allocates nothing.
    for (int32 i = 0; i < count && stream->GetStreamState() == StreamState::kGood; ++i) {
        int16 value = 0;
        stream->XferInt16(value);
        // A unit the stream could not supply ends the read and keeps the units read so far.
        if (stream->GetStreamState() != StreamState::kGood) break;
        units_.push_back(static_cast<char16_t>(value));
    }
}
