#pragma once
// How the host application plugs itself into the host library: the session and the services
// the free functions of the host library reach.
#include <functional>

#include "ISession.h"
#include "MLocaleSetting.h"

namespace hostsdk {

struct HostHooks {
    std::function<IPMUnknown*(PMIID)> queryUtils;
    std::function<void(IPMUnknown*, ImplementationID)> preDirty;
    std::function<void()> beginWaitCursor;
    std::function<void()> endWaitCursor;
    std::function<PMLocaleId()> locale;
};

HOSTSDK_API void SetSession(ISession* session);
HOSTSDK_API void SetHostHooks(HostHooks hooks);
HOSTSDK_API const HostHooks& GetHostHooks();

}  // namespace hostsdk
