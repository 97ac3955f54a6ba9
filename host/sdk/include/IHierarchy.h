#pragma once
#include "IPMUnknown.h"

// A node of the layout tree: spreads hold pages and items, groups and frames their parts.
class HOSTSDK_API IHierarchy : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x2c04;
    virtual int32 GetChildCount() = 0;
    // Counted; null when there is no such child.
    virtual IHierarchy* QueryChild(int32 index) = 0;
    virtual UID GetParentUID() = 0;
    // The layer of the spread that holds the item; 0 for spreads and pages.
    virtual UID GetSpreadLayerUID() = 0;
};
