#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

// One signal being delivered; its data interfaces are queried on it.
class HOSTSDK_API ISignalMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kSignalMgrIID;
    virtual ServiceID GetServiceID() = 0;
};
