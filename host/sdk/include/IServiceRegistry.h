#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// The providers of each service, on the session.
class HOSTSDK_API IServiceRegistry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kServiceRegistryIID;
    virtual int32 GetServiceProviderCount(ServiceID service) = 0;
    // The provider object (counted), or null.
    virtual IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 index) = 0;
};
