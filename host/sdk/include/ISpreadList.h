#pragma once
#include "IPMUnknown.h"

// The document's spreads, in document order.
class HOSTSDK_API ISpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x501;
    virtual int32 GetSpreadCount() = 0;
    virtual UID GetNthSpreadUID(int32 index) = 0;
};
