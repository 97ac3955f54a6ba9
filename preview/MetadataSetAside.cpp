#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "IDocument.h"
#include "IMetaDataAccess.h"
#include "ISession.h"
#include "ISignalMgr.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "StreamUtil.h"
#include "common/Alert.h"
#include "preview/RecordEmbedding.h"
#include "preview/Responder.h"

namespace {

// The document of the session's active context (uncounted), or null.
IDocument* ActiveDocument() {
    ISession* session = GetExecutionContextSession();
    if (!session) return nullptr;
    IActiveContext* context = session->GetActiveContext();
    return context ? context->GetContextDocument() : nullptr;
}

// The set-aside signal that opens the pair a signal belongs to; 0 for a signal of no pair.
ServiceID PairOf(ServiceID signal) {
    for (size_t i = 0; i < std::size(kSetAsideSignals); ++i) {
        if (signal == kSetAsideSignals[i] || signal == kRestoreSignals[i]) {
            return kSetAsideSignals[i];
        }
    }
    return 0;
}

bool IsSetAside(ServiceID signal) {
    return std::find(std::begin(kSetAsideSignals), std::end(kSetAsideSignals), signal) !=
           std::end(kSetAsideSignals);
}

}  // namespace

void KAV5TOVResponder::StashOrRestoreMetadata(ISignalMgr* signal) {
    if (!signal) return;
    const ServiceID service = signal->GetServiceID();
    if (PairOf(service) == 0) return;
    if (IsSetAside(service)) {
        SetMetadataAside(service);
    } else {
        RestoreMetadata(service);
    }
}

void KAV5TOVResponder::SetMetadataAside(ServiceID setAsideSignal) {
    // A save whose restore has not come yet is the only copy of the record: another pair's
    // set-aside (a pair nested in it) never overwrites it, and then leaves the document as it is.
    // The same pair setting the same document aside again means its restore never came: that
    // save is stale, and restoring it later would undo every change made since, so it starts
    // afresh.
    const bool unrestored = SavedMetadata.setAsideSignal != 0 && !SavedMetadata.restored;
    if (unrestored && (SavedMetadata.setAsideSignal != setAsideSignal ||
                       SavedMetadata.document != GetUIDRef(ActiveDocument()))) {
        return;
    }
    SavedMetadata = MetadataSave();

    std::memset(MetadataBackupBuffer.get(), 0, MetadataBackupBuffer.size());
    InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamWrite(
        MetadataBackupBuffer.get(), MetadataBackupBuffer.size()));
    IDocument* document = ActiveDocument();
    if (!stream || !document) return;
    InterfacePtr<IMetaDataAccess> metadata(document, UseDefaultIID());
    if (!metadata) return;
    int32 option1 = 1, option2 = 1, option3 = 1, option4 = 0;
    const bool saved = metadata->SaveToStream(stream.get(), option1, option2, option3, option4) &&
                       stream->GetStreamState() == StreamState::kGood;
    const UIDRef documentRef = GetUIDRef(document);
    // Metadata that did not fit (or a document we cannot tell apart) keep their record: without
    // a complete save the restore could not bring it back.
    if (!saved || documentRef == UIDRef::gNull) return;
    SavedMetadata = MetadataSave{setAsideSignal, documentRef, false};

    IDocument* again = ActiveDocument();
    if (again != document) return;
    InterfacePtr<IMetaDataAccess> metadataAgain(again, UseDefaultIID());
    if (!metadataAgain) return;
    RemoveRecordPieces(metadataAgain.get(), INT32_MAX);
}

void KAV5TOVResponder::RestoreMetadata(ServiceID restoreSignal) {
    // Only the complete save of this pair, taken from this same document, is loaded.
    if (SavedMetadata.setAsideSignal == 0 ||
        SavedMetadata.setAsideSignal != PairOf(restoreSignal)) {
        return;
    }
    InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamRead(
        MetadataBackupBuffer.get(), MetadataBackupBuffer.size()));
    IDocument* document = ActiveDocument();
    if (!document || GetUIDRef(document) != SavedMetadata.document) return;
    InterfacePtr<IMetaDataAccess> metadata(document, UseDefaultIID());
    // A restore that did not load the save says so, and keeps it for a later restore of the pair:
    // until then it is the only copy of the record.
    if (stream && metadata && metadata->LoadFromStream(stream.get(), -1)) {
        SavedMetadata.restored = true;
    } else {
        ShowAlert("failed to restore the document's metadata");
    }
}
