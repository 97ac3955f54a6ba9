#pragma once
#include "IPMUnknown.h"

// The document's pages, in document order; master pages are not among them.
class HOSTSDK_API IPageList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x52c;
    virtual int32 GetPageCount() = 0;
    virtual UID GetNthPageUID(int32 index) = 0;
    // The page's position in the list, negative when it is not there. The second argument is
    // accepted for the host's signature.
    virtual int32 GetPageIndex(UID page, bool16 searchAll) = 0;
};

// Answered by the objects that can be pages.
class HOSTSDK_API IPageCandidate : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x1407;
};
