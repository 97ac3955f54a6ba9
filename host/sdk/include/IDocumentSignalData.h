#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "UIDRef.h"

// The data of a document signal, queried on the signal manager.
class HOSTSDK_API IDocumentSignalData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDocumentSignalDataIID;
    virtual UIDRef GetDocument() = 0;
    virtual IDFile GetFile() = 0;
};
