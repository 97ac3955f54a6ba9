#include "preview/Responder.h"

void KAV5TOVResponder::StashOrRestoreMetadata(ISignalMgr*) {}
