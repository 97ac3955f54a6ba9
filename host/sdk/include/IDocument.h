#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class HOSTSDK_API IDocument : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDocumentIID;
    virtual PMString GetName() = 0;
    // Non-zero when document operations make sense on it.
    virtual int32 IsEnabled() = 0;
};
