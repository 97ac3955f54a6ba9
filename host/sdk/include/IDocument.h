#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"
#include "PMString.h"

class HOSTSDK_API IDocument : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDocumentIID;
    virtual PMString GetName() = 0;
    // The file the document was opened from; empty for a document never saved.
    virtual IDFile GetFile() = 0;
    // Non-zero when document operations make sense on it.
    virtual int32 IsEnabled() = 0;
};
