#pragma once
#include "IPMUnknown.h"

// Marks a persistent implementation changed, so the host saves its object.
HOSTSDK_API void PreDirty(IPMUnknown* implementation, ImplementationID id, bool16 markDirty);
