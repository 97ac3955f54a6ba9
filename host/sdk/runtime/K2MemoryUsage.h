#pragma once
// Test facility: how many blocks of the host allocator are in use, so a test can see that an
// operation gave back what it allocated.
#include "HostTypes.h"

namespace hostsdk {
HOSTSDK_API long K2BlocksInUse();
}  // namespace hostsdk
