#pragma once
#include "IPMUnknown.h"
#include "UIHostIDs.h"

class IDocument;

// The documents open in the application, in the order they were opened.
class HOSTSDK_API IDocumentList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDocumentListIID;
    // The argument is accepted for the host's signature.
    virtual int32 GetDocCount(int32 kinds) = 0;
    // Uncounted; null for an index outside the list.
    virtual IDocument* GetNthDoc(int32 index) = 0;
};

// The running application.
class HOSTSDK_API IApplication : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kApplicationIID;
    // The object that carries the application's keyboard shortcuts; counted, may be null.
    virtual IPMUnknown* QueryShortcutData() = 0;
    // Counted, may be null.
    virtual IDocumentList* QueryDocumentList() = 0;
};
