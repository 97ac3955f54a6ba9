#pragma once
// Where the host application shows modal alerts.
#include <functional>

#include "PMString.h"

namespace hostsdk {
HOSTSDK_API void SetAlertHandler(std::function<void(const PMString& message)> handler);
}
