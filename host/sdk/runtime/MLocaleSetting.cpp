#include "MLocaleSetting.h"

#include "FaultInjection.h"

namespace {
// The stand-in host runs in one locale: English, United States.
constexpr PMLocaleId kEnglishUS = 0x0101;
}  // namespace

PMLocaleId MLocaleSetting::GetLocale() {
    if (hostsdk::HostCallFails("MLocaleSetting::GetLocale")) return 0;
    return kEnglishUS;
}
