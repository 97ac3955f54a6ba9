/*
 * Declares two host interfaces: the document's master spreads, listed in document order and
 * reached by UID through a count and an index, and each master spread's count of pages.
 */
#pragma once
#include "IPMUnknown.h"

// The document's master spreads, in document order.
class HOSTSDK_API IMasterSpreadList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1401;
    virtual int32 GetMasterSpreadCount() = 0;
    virtual UID GetNthMasterSpreadUID(int32 index) = 0;
};

class HOSTSDK_API IMasterSpread : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1402;
    virtual int32 GetMasterPageCount() = 0;
};
