#pragma once
// The object the host hands a responder for one signal: the signal manager and the signal's data.
#include "Boss.h"
#include "IDocumentSignalData.h"
#include "ISignalMgr.h"

namespace sim {

// A new signal object (one reference, the caller's).
Boss* MakeDocumentSignal(ServiceID service, const UIDRef& document, const IDFile& file);

}  // namespace sim
