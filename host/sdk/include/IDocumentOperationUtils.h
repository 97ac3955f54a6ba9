#pragma once
#include "IPMUnknown.h"
#include "UIHostIDs.h"

class IDocument;

// The host's document operations offered to plug-ins.
class HOSTSDK_API IDocumentOperationUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDocumentOperationUtilsIID;
    // Saves the document; the document signals the save raises reach their responders before
    // this returns.
    virtual ErrorCode SaveDocument(IDocument* document) = 0;
};
