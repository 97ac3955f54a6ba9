#pragma once
#include <vector>

#include "HostIDs.h"
#include "PMString.h"

using ServiceIDList = std::vector<ServiceID>;

// Announces the services an object provides.
class HOSTSDK_API IK2ServiceProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kServiceProviderIID;
    enum InstantiationPolicy : int32 { kInstantiateOnce = 0, kInstantiatePerCall = 1 };
    enum ThreadingPolicy : int32 { kMainThreadOnly = 0, kAnyThread = 1 };

    virtual void GetName(PMString& name) = 0;
    virtual ServiceID GetServiceID() = 0;
    virtual bool16 IsDefaultServiceProvider() = 0;
    virtual InstantiationPolicy GetInstantiationPolicy() = 0;
    // When true the host asks GetServiceIDs for every service; otherwise GetServiceID alone.
    virtual bool16 HasMultipleIDs() = 0;
    // Appends the IDs to the caller's list.
    virtual void GetServiceIDs(ServiceIDList& ids) = 0;
    virtual ThreadingPolicy GetThreadingPolicy() = 0;
};
