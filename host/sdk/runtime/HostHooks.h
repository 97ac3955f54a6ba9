#pragma once
// How the host application plugs itself into the host library: the session and the services
// the free functions of the host library reach.
#include <functional>

#include "ISession.h"

namespace hostsdk {

struct HostHooks {
    std::function<IPMUnknown*(PMIID)> queryUtils;
    std::function<void(IPMUnknown*, ImplementationID)> preDirty;
    std::function<void()> beginWaitCursor;
    std::function<void()> endWaitCursor;
};

HOSTSDK_API void SetSession(ISession* session);
HOSTSDK_API void SetHostHooks(HostHooks hooks);
HOSTSDK_API const HostHooks& GetHostHooks();

}  // namespace hostsdk
