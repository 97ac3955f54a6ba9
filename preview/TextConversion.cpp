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
}  // namespace

void ConvertPMStringToUTF8(const PMString& text, std::string& output) {
    CFStringHolder cf{text.CreateCFString()};
    const CFIndex units = CFStringGetLength(cf.string);
    if (units == 0) return;
    // Four bytes per unit always suffice and leave at least one zero byte at the end.
    const size_t capacity = 4 * static_cast<size_t>(units);
    K2Array<char> work(capacity);
    std::memset(work.get(), 0, capacity);
    CFStringGetBytes(cf.string, CFRangeMake(0, units), kCFStringEncodingUTF8, 0, false,
                     reinterpret_cast<UInt8*>(work.get()), static_cast<CFIndex>(capacity), nullptr);
    output.assign(work.get(), ::strnlen(work.get(), capacity));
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
    K2Array<char16_t> work(static_cast<size_t>(units));
    CFStringGetBytes(cf.string, CFRangeMake(0, units), kCFStringEncodingUnicode, 0, false,
                     reinterpret_cast<UInt8*>(work.get()), 2 * units, nullptr);
    output.SetXString(work.get(), static_cast<int32>(units));
}
