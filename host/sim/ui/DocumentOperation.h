#pragma once
// Utility 0x15f: the host's document operation, a save of the document.
#include "Boss.h"
#include "IDocumentOperationUtils.h"

namespace sim {

class Host;

// What a save tells the responders, in order, before it returns.
inline constexpr ServiceID kBeforeSaveSignal = 3600;
inline constexpr ServiceID kAfterSaveSignal = 3601;

class DocumentOperationUtils final : public HostImpl<IDocumentOperationUtils> {
public:
    DocumentOperationUtils(Boss& boss, Host& host) : HostImpl(boss), host_(host) {}
    // kFailure for a document the session does not have open. What a responder throws passes on.
    ErrorCode SaveDocument(IDocument* document) override;

private:
    Host& host_;
};

}  // namespace sim
