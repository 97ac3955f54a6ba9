/*
 * Holds one process-wide error code in an atomic. Setting it is a counted host call that an
 * injected fault turns into a no-op; reading and clearing it are not.
 */
#include "ErrorUtils.h"

#include <atomic>

#include "CommandSequences.h"
#include "FaultInjection.h"

namespace {
std::atomic<ErrorCode> globalErrorCode{kSuccess};
}

void ErrorUtils::PMSetGlobalErrorCode(ErrorCode code, const PMString*, const PMString*,
                                      IPMUnknown*) {
    if (hostsdk::HostCallFails("ErrorUtils::PMSetGlobalErrorCode")) return;
    globalErrorCode = code;
}

ErrorCode ErrorUtils::PMGetGlobalErrorCode() { return globalErrorCode; }

void hostsdk::ClearGlobalErrorCode() { globalErrorCode = kSuccess; }
