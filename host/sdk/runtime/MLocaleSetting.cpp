/*
 * Returns the host hook's locale, or 0 when failed by injection or unhooked.
 */
#include "MLocaleSetting.h"

#include "FaultInjection.h"
#include "HostHooks.h"

PMLocaleId MLocaleSetting::GetLocale() {
    if (hostsdk::HostCallFails("MLocaleSetting::GetLocale")) return 0;
    const auto& locale = hostsdk::GetHostHooks().locale;
    return locale ? locale() : 0;
}
