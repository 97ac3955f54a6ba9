/*
 * Service-provider base that forwards identity and counting to its boss and keeps its services to
 * the main thread.
 */
#pragma once
#include "CPMUnknown.h"
#include "IK2ServiceProvider.h"

class HOSTSDK_API CServiceProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    explicit CServiceProvider(IPMUnknown* boss) : CPMUnknown(boss) {}
    ThreadingPolicy GetThreadingPolicy() override { return kMainThreadOnly; }
};
