#include "TextConversion.h"

#include <cstring>

#include "CFString.h"
#include "K2Memory.h"

namespace {
// Releases the CoreFoundation string on every way out.
struct CFStringHolder {
    CFStringRef string;
    ~CFStringHolder() {
        if (string) CFRelease(string);
    }
};

// Appends the UTF-8 form of the string's units up to the first it cannot convert, then cuts
// the text at its first zero byte: measured first, so the output is sized once and nothing is
// cleared beforehand.
void AppendUTF8(CFStringRef string, CFIndex units, std::string& output) {
    CFIndex bytes = 0;
    CFStringGetBytes(string, CFRangeMake(0, units), kCFStringEncodingUTF8, 0, false, nullptr, 0,
                     &bytes);
    const size_t start = output.size();
    output.resize(start + static_cast<size_t>(bytes));
    CFStringGetBytes(string, CFRangeMake(0, units), kCFStringEncodingUTF8, 0, false,
                     reinterpret_cast<UInt8*>(output.data() + start), bytes, &bytes);
    const void* zero = std::memchr(output.data() + start, 0, static_cast<size_t>(bytes));
    output.resize(zero ? static_cast<size_t>(static_cast<const char*>(zero) - output.data())
                       : start + static_cast<size_t>(bytes));
}

bool IsASCIIWithoutZero(const std::string& text) {
    unsigned char high = 0;
    bool zero = false;
    for (char c : text) {
        high |= static_cast<unsigned char>(c);
        zero |= c == 0;
    }
    return high < 0x80 && !zero;
}
}  // namespace

void ConvertPMStringToUTF8(const PMString& text, std::string& output) {
    CFStringHolder cf{text.CreateCFString()};
    const CFIndex units = CFStringGetLength(cf.string);
    if (units == 0) return;
    output.clear();
    AppendUTF8(cf.string, units, output);
}

void ConvertUTF8ToPMString(const std::string& text, PMString& output) {
    if (text.empty()) {
        output.SetXString(nullptr, 0);
        return;
    }
    CFStringHolder cf{
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8)};
    const CFIndex units = cf.string ? CFStringGetLength(cf.string) : 0;
    if (units == 0) {
        output.SetXString(nullptr, 0);
        return;
    }
    // The string's own units where it keeps them so; a copy through a work buffer otherwise.
    if (const UniChar* direct = CFStringGetCharactersPtr(cf.string)) {
        output.SetXString(reinterpret_cast<const char16_t*>(direct), static_cast<int32>(units));
        return;
    }
    K2Array<char16_t> work(static_cast<size_t>(units));
    CFStringGetBytes(cf.string, CFRangeMake(0, units), kCFStringEncodingUnicode, 0, false,
                     reinterpret_cast<UInt8*>(work.get()), 2 * units, nullptr);
    output.SetXString(work.get(), static_cast<int32>(units));
}

void ReplaceInvalidUTF8(std::string& text) {
    if (IsASCIIWithoutZero(text)) return;
    const CFStringHolder strict{
        CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8)};
    if (strict.string) return;
    // The host's reading keeps an encoded surrogate as a unit of its own and takes an overlong
    // zero for U+0000: neither has a UTF-8 form, so they are replaced too.
    PMString lenient(text.c_str());
    for (int32 i = 0; i < lenient.CharCount(); ++i) {
        const char16_t unit = lenient[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < lenient.CharCount() && lenient[i + 1] >= 0xDC00 &&
            lenient[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)) {
            lenient.SetChar(i, u'\uFFFD');
        }
    }
    text.clear();
    ConvertPMStringToUTF8(lenient, text);
}
