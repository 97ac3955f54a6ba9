#pragma once
#include "IPMUnknown.h"

namespace UtilsBoss {
// The host utility with this interface, counted, or null.
HOSTSDK_API IPMUnknown* QueryUtils(PMIID interfaceID);
template <class T>
T* QueryUtils() {
    return static_cast<T*>(QueryUtils(T::kDefaultIID));
}
}  // namespace UtilsBoss
