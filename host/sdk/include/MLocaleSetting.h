#pragma once
#include "HostTypes.h"

// A locale as one 32-bit value: the language in the low byte, the edition of the user interface
// in the second (1 the left-to-right edition, 2 the right-to-left one, 0xFF an edition the host
// does not know).
using PMLocaleId = int32;

class HOSTSDK_API MLocaleSetting {
public:
    // The locale the user interface runs in.
    static PMLocaleId GetLocale();
};
