#pragma once
#include "IPMUnknown.h"

class IActiveContext;
class IDocument;

// The front window's context: its document, if any, and its selection.
class HOSTSDK_API IActiveContext {
public:
    // Uncounted; null when no document is in front.
    virtual IDocument* GetContextDocument() = 0;
    // The selection's interface (uncounted), or null.
    virtual IPMUnknown* GetContextSelection(const PMIID& interfaceID) = 0;

protected:
    virtual ~IActiveContext() = default;
};

// The host session. Uncounted; also answers the registration interface and the service registry.
class HOSTSDK_API ISession : public IPMUnknown {
public:
    virtual IActiveContext* GetActiveContext() = 0;  // uncounted, may be null
    virtual IPMUnknown* QueryApplication() = 0;      // counted, may be null
    // The application-wide persistent object ("workspace"); counted, may be null.
    virtual IPMUnknown* QueryWorkspace() = 0;
};

// Uncounted; null before the host has made its session.
HOSTSDK_API ISession* GetExecutionContextSession();
