#pragma once
// The CoreFoundation string calls this system uses, for platforms without CoreFoundation.
#include <cstdint>

#define HOSTPLATFORM_API __attribute__((visibility("default")))

typedef long CFIndex;
typedef unsigned char UInt8;
typedef std::uint16_t UniChar;
typedef std::uint32_t CFStringEncoding;
typedef unsigned char Boolean;
typedef const struct __CFString* CFStringRef;
typedef const void* CFTypeRef;
typedef const struct __CFAllocator* CFAllocatorRef;

struct CFRange {
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
// UTF-16 units in the machine's byte order.
inline constexpr CFStringEncoding kCFStringEncodingUnicode = 0x0100;
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

extern "C" {
// Null when the bytes (read up to their first zero byte) are not valid in the encoding.
HOSTPLATFORM_API CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* text,
                                                       CFStringEncoding encoding);
HOSTPLATFORM_API CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc,
                                                          const UniChar* units, CFIndex count);
HOSTPLATFORM_API CFIndex CFStringGetLength(CFStringRef text);
// The string's UTF-16 units where it keeps them as such, without a copy; null otherwise (then
// CFStringGetBytes gives them).
HOSTPLATFORM_API const UniChar* CFStringGetCharactersPtr(CFStringRef text);
// Converts whole characters of the range into the buffer; gives how many UTF-16 units were
// converted. With lossByte 0 it stops at the first character the encoding cannot hold.
HOSTPLATFORM_API CFIndex CFStringGetBytes(CFStringRef text, CFRange range,
                                          CFStringEncoding encoding, UInt8 lossByte,
                                          Boolean isExternalRepresentation, UInt8* buffer,
                                          CFIndex maxBufLen, CFIndex* usedBufLen);
HOSTPLATFORM_API void CFRelease(CFTypeRef object);
// How many CoreFoundation objects are alive (for checks that every one was released).
HOSTPLATFORM_API long CFLiveObjectCount();
}
