#pragma once
#include "IPMUnknown.h"
#include "UIHostIDs.h"

class IObserver;

// Something observers can follow: each attached observer hears of the changes of a protocol.
class HOSTSDK_API ISubject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kSubjectIID;
    virtual void AttachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual void DetachObserver(IObserver* observer, PMIID protocol) = 0;
};
