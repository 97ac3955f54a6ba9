#pragma once
// Links from page items to the files they place, and between stories.
#include "IPMUnknown.h"
#include "K2Vector.h"
#include "StandInIDs.h"
#include "WideString.h"

class ILink;
class ILinkResource;

class HOSTSDK_API ILinkManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x8c41;
    // Appends the object's link UIDs; true when it has any.
    virtual bool16 GetObjectLinks(UID object, K2Vector<UID>& links) = 0;
    virtual ILinkResource* QueryResourceByUID(UID resource) = 0;  // counted
    virtual ILink* QueryLinkByUID(UID link) = 0;                  // counted
};

class HOSTSDK_API ILink : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x8c3c;
    // The linked file; 0 for a link between stories.
    virtual UID GetResource() = 0;
};

// The linked file.
class HOSTSDK_API ILinkResource : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kLinkResourceIID;
    // The second argument is accepted for the host's signature.
    virtual WideString GetNameText(int32 form) = 0;
    // A POSIX path.
    virtual WideString GetPathText(int32 form) = 0;
};
