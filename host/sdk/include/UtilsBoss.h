#pragma once
#include "IPMUnknown.h"

namespace UtilsBoss {
// The host utility with this interface, counted, or null.
HOSTSDK_API IPMUnknown* QueryUtils(PMIID interfaceID);
}  // namespace UtilsBoss
