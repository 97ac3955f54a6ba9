#pragma once
// Host-side interface every host object answers, behind GetDataBase, GetUID and GetClass.
#include "StandInIDs.h"
#include "UIDRef.h"

class HOSTSDK_API IObjectIdentity : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kObjectIdentityIID;
    virtual IDataBase* GetDataBase() = 0;
    virtual UID GetUID() = 0;
    virtual ClassID GetClass() = 0;
};
