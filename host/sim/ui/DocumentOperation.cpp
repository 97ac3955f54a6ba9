/*
 * Saves an open document by telling the responders before and after the save; it does nothing
 * else.
 */
#include "ui/DocumentOperation.h"

#include "FaultInjection.h"
#include "Host.h"

namespace sim {

ErrorCode DocumentOperationUtils::SaveDocument(IDocument* document) {
    if (hostsdk::HostCallFails("IDocumentOperationUtils::SaveDocument")) return kFailure;
    if (!document) return kFailure;
    for (const auto& open : host_.GetSession().Documents()) {
        // Matched by the IDocument pointer; a document the session lacks gives kFailure.
        if (open->DocumentBoss().Find<IDocument>() != document) continue;
        const UIDRef ref = open->Ref();
        host_.DeliverSignal(kBeforeSaveSignal, ref);
        host_.DeliverSignal(kAfterSaveSignal, ref);
        return kSuccess;
    }
    return kFailure;
}

}  // namespace sim
