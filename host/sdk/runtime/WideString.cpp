/*
 * Appends text to a WideString's UTF-16 units and builds a PMString from them.
 */
#include "WideString.h"

#include "PMString.h"

// Code points 0x10000 to 0x10FFFF go in as a surrogate pair; any other value is stored as one
// unit.
void WideString::AppendUTF32TextChar(char32_t character) {
    if (character >= 0x10000 && character <= 0x10FFFF) {
        character -= 0x10000;
        units_.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
        units_.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
    } else {
        units_.push_back(static_cast<char16_t>(character));
    }
}

void WideString::Append(const char16_t* units, int32 count) {
    // A null pointer or a count of zero or less appends nothing.
    if (units && count > 0) units_.append(units, static_cast<size_t>(count));
}

PMString::PMString(const WideString& text) : units_(text.Units()) {}
