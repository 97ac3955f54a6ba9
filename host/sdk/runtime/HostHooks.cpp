/*
 * Keeps the session pointer and the host's hooks in statics and answers the host library's free
 * functions from them. Each counted call first asks fault injection, then uses its hook, and gives
 * null or does nothing when the hook is empty.
 */
#include "HostHooks.h"

#include "AcquireWaitCursor.h"
#include "FaultInjection.h"
#include "PreDirty.h"
#include "UtilsBoss.h"

namespace hostsdk {
namespace {
ISession* gSession = nullptr;
HostHooks& Hooks() {
    static HostHooks hooks;
    return hooks;
}
}  // namespace

void SetSession(ISession* session) { gSession = session; }
void SetHostHooks(HostHooks hooks) { Hooks() = std::move(hooks); }
const HostHooks& GetHostHooks() { return Hooks(); }

}  // namespace hostsdk

ISession* GetExecutionContextSession() {
    if (hostsdk::HostCallFails("GetExecutionContextSession")) return nullptr;
    return hostsdk::gSession;
}

IPMUnknown* UtilsBoss::QueryUtils(PMIID interfaceID) {
    if (hostsdk::HostCallFails("UtilsBoss::QueryUtils")) return nullptr;
    const auto& query = hostsdk::Hooks().queryUtils;
    return query ? query(interfaceID) : nullptr;
}

void PreDirty(IPMUnknown* implementation, ImplementationID id, bool16 markDirty) {
    // The call is counted even when markDirty is false, because the fault check comes first.
    if (hostsdk::HostCallFails("PreDirty") || !markDirty) return;
    if (const auto& hook = hostsdk::Hooks().preDirty) hook(implementation, id);
}

// The wait cursor hooks are not counted host calls, so no injected fault can stop them.
AcquireWaitCursor::AcquireWaitCursor() {
    if (const auto& hook = hostsdk::Hooks().beginWaitCursor) hook();
}

AcquireWaitCursor::~AcquireWaitCursor() {
    if (const auto& hook = hostsdk::Hooks().endWaitCursor) hook();
}
