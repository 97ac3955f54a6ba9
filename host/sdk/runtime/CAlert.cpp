/*
 * Keeps one process-wide alert handler and has ModalAlert pass the message to it. Every path
 * answers with the caller's default button.
 */
#include "CAlert.h"

#include "AlertHooks.h"
#include "FaultInjection.h"

namespace {
std::function<void(const PMString&)>& Handler() {
    // Being function-local, the handler is built on first use, whatever order statics start in.
    static std::function<void(const PMString&)> handler;
    return handler;
}
}  // namespace

void hostsdk::SetAlertHandler(std::function<void(const PMString&)> handler) {
    Handler() = std::move(handler);
}

int16 CAlert::ModalAlert(const PMString& message, const PMString&, const PMString&, const PMString&,
                         int16 defaultButton, int16) {
    if (hostsdk::HostCallFails("CAlert::ModalAlert")) return defaultButton;
    if (Handler()) Handler()(message);
    return defaultButton;
}
