#pragma once
#include "IPMUnknown.h"

// The document's pages in document order (on the document).
class HOSTSDK_API IPageList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x52c;
    virtual int32 GetPageCount() = 0;
    // kInvalidUID when the index is out of range.
    virtual UID GetNthPageUID(int32 index) = 0;
    // The page's index, or -1 when the list does not hold it.
    virtual int32 GetPageIndex(UID page, int32 options) = 0;
};
