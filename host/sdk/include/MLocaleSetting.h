#pragma once
#include "HostTypes.h"

// A locale as one 32-bit value.
using PMLocaleId = int32;

class HOSTSDK_API MLocaleSetting {
public:
    // The locale the user interface runs in.
    static PMLocaleId GetLocale();
};
