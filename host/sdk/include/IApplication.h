#pragma once
#include "IPMUnknown.h"
#include "UIHostIDs.h"

// The running application.
class HOSTSDK_API IApplication : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kApplicationIID;
    // The object that carries the application's keyboard shortcuts; counted, may be null.
    virtual IPMUnknown* QueryShortcutData() = 0;
};
