/*
 * Reads the user-interface edition from bits 8 to 15 of the host's locale and offers the snippets
 * in every edition except the two named here.
 */
#include "snippets/SnippetLocale.h"

#include "MLocaleSetting.h"

namespace {
constexpr uint32 kRightToLeftEdition = 2;
constexpr uint32 kUnknownEdition = 0xFF;
}  // namespace

bool16 SampleSnippetsAvailableInLocale() {
    const uint32 edition = (static_cast<uint32>(MLocaleSetting::GetLocale()) >> 8) & 0xFF;
    return edition != kRightToLeftEdition && edition != kUnknownEdition;
}
