#pragma once
#include "HostTypes.h"

// Shows the host's wait cursor for as long as the object lives.
class HOSTSDK_API AcquireWaitCursor {
public:
    AcquireWaitCursor();
    ~AcquireWaitCursor();
    AcquireWaitCursor(const AcquireWaitCursor&) = delete;
    AcquireWaitCursor& operator=(const AcquireWaitCursor&) = delete;
};
