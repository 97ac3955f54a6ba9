#pragma once
// The command sequences open at the moment, for the host and its tests.
#include "HostTypes.h"

namespace hostsdk {

HOSTSDK_API int32 OpenCommandSequences();
// Every sequence begun since the host library was loaded.
HOSTSDK_API int32 CommandSequencesBegun();
// What a new outermost sequence does to the global error code.
void ClearGlobalErrorCode();

}  // namespace hostsdk
