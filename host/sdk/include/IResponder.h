/*
 * A responder names the service it answers, is handed signals, and is told when a signal failed.
 */
#pragma once
#include "HostIDs.h"
#include "ISignalMgr.h"

class HOSTSDK_API IResponder : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kResponderIID;
    virtual ServiceID GetResponderService() = 0;
    virtual void Respond(ISignalMgr* signal) = 0;
    virtual void SignalFailed(ISignalMgr* signal) = 0;
};
