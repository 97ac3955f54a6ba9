#pragma once
#include "UIDRef.h"

// Identity of the object behind any of its interfaces.
HOSTSDK_API IDataBase* GetDataBase(IPMUnknown* anyInterface);  // uncounted, may be null
HOSTSDK_API UID GetUID(IPMUnknown* anyInterface);
HOSTSDK_API UIDRef GetUIDRef(IPMUnknown* anyInterface);
HOSTSDK_API ClassID GetClass(IPMUnknown* anyInterface);
