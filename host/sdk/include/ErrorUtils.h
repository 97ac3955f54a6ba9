#pragma once
// The host's global error code: what went wrong in the commands processed since the outermost
// command sequence began. 0 is no error.
#include "IPMUnknown.h"
#include "PMString.h"

namespace ErrorUtils {
// The two texts and the object are accepted for the host's signature.
HOSTSDK_API void PMSetGlobalErrorCode(ErrorCode code, const PMString* text = nullptr,
                                      const PMString* moreText = nullptr,
                                      IPMUnknown* object = nullptr);
HOSTSDK_API ErrorCode PMGetGlobalErrorCode();
}  // namespace ErrorUtils
