#pragma once
#include "IPMStream.h"

// Counted streams over a caller's memory block; they never touch bytes outside it.
namespace StreamUtil {
HOSTSDK_API IPMStream* CreatePointerStreamWrite(char* buffer, uint64 length);
HOSTSDK_API IPMStream* CreatePointerStreamRead(const char* buffer, uint64 length);
}  // namespace StreamUtil
