#pragma once
#include "IPMUnknown.h"
#include "UIDRef.h"

// The document's stories, in document order.
class HOSTSDK_API IStoryList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x238;
    virtual int32 GetStoryCount() = 0;
    virtual UIDRef GetNthStoryRef(int32 index) = 0;
};
