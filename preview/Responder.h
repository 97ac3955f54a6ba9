#pragma once
// The entrance of the preview engine: every document signal the plug-in subscribed to.
#include <string>

#include "CResponder.h"
#include "InterfacePtr.h"
#include "K2Memory.h"
#include "PMString.h"
#include "UIDRef.h"
#include "preview/Gate.h"

class IDocument;

// The document signals, by the host's service IDs.
inline constexpr ServiceID kPreviewShortcutSignal = 3599;
inline constexpr ServiceID kPreviewSignals[] = {3600, 3602, 3604};
inline constexpr ServiceID kSetAsideSignals[] = {9475, 90885};
inline constexpr ServiceID kRestoreSignals[] = {9476, 90886};

inline constexpr size_t kMetadataBackupBufferSize = 104857600;

class KAV5TOVResponder final : public CResponder {
public:
    explicit KAV5TOVResponder(IPMUnknown* boss);
    ~KAV5TOVResponder();

    void Respond(ISignalMgr* signal) override;

    // The preview build of one preview signal, then the embedding.
    void BuildAndEmbedPreview(ISignalMgr* signal);
    // Clears the record text and builds the record of the document inside a change bracket.
    void PrepareCoreMetaRecord(const UIDRef& documentRef);
    // True when the record was built and appended to recordText.
    static bool BuildCoreMetaRecord(const UIDRef& documentRef,
                                    const InterfacePtr<IDocument>& document,
                                    std::string& recordText);
    // Sets the active document's metadata aside, or brings it back, by the signal's service.
    void StashOrRestoreMetadata(ISignalMgr* signal);
    // Replaces the document's stored record by RecordText (when building is on); false when there
    // is no document, it has no metadata, or the host refused a piece of the record (then no
    // piece of it is stored).
    bool EmbedCoreMeta(IDocument* document);
    // The record's metadata elements, as UTF-8: title, topic, author, description, source
    // application.
    static std::string WriteDocumentInfo(IDocument* document);

private:
    // What the backup buffer holds: the complete save of one set-aside pair for one document.
    struct MetadataSave {
        ServiceID setAsideSignal = 0;  // 0: no complete save
        UIDRef document;
        bool restored = false;
    };

    void SetMetadataAside(ServiceID setAsideSignal);
    void RestoreMetadata(ServiceID restoreSignal);

    KAV5TOVGate gate_;
    // The coreMeta record as UTF-8; it keeps the last record between signals.
    std::string RecordText;
    K2Array<char> MetadataBackupBuffer;
    MetadataSave SavedMetadata;
};
