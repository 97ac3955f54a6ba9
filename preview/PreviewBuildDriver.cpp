#include "preview/Responder.h"

void KAV5TOVResponder::BuildAndEmbedPreview(ISignalMgr*) {}
