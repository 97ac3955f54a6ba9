#pragma once
// Items anchored in a story's text.
#include "IPMUnknown.h"
#include "K2Vector.h"

struct OwnedItemData {
    int32 textIndex = 0;
    UID uid = kInvalidUID;
    ClassID classID = 0;
};
using OwnedItemDataList = K2Vector<OwnedItemData>;

class HOSTSDK_API IOwnedItemStrand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x215;
    // Appends the items anchored at indexes from start up to (not including) end.
    virtual void CollectOwnedItems(int32 start, int32 end, OwnedItemDataList& items) = 0;
};

// Answered by an anchored item.
class HOSTSDK_API IOwnedItem : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x254;
    virtual UID GetStoryUID() = 0;
};
