/*
 * Responder base that forwards identity and counting to its boss, names service 0 and ignores
 * failed signals.
 */
#pragma once
#include "CPMUnknown.h"
#include "IResponder.h"

class HOSTSDK_API CResponder : public CPMUnknown<IResponder> {
public:
    explicit CResponder(IPMUnknown* boss) : CPMUnknown(boss) {}
    ServiceID GetResponderService() override { return 0; }
    void SignalFailed(ISignalMgr*) override {}
};
