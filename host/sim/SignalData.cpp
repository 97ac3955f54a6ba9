/*
 * Builds the object a responder gets for a document signal: a new boss of class kSignalBoss that
 * carries one part answering the service ID and one answering the document and its file. Each part
 * keeps its own copy of the values MakeDocumentSignal was given, and the caller holds the boss's
 * one reference.
 */
#include "SignalData.h"

#include "FaultInjection.h"
#include "HostClasses.h"

namespace sim {
namespace {
class SignalMgr final : public HostImpl<ISignalMgr> {
public:
    SignalMgr(Boss& boss, ServiceID service) : HostImpl(boss), service_(service) {}
    ServiceID GetServiceID() override {
        hostsdk::HostCallFails("ISignalMgr::GetServiceID");
        return service_;
    }

private:
    ServiceID service_;
};

class DocumentSignalData final : public HostImpl<IDocumentSignalData> {
public:
    DocumentSignalData(Boss& boss, UIDRef document, IDFile file)
        : HostImpl(boss), document_(document), file_(std::move(file)) {}
    UIDRef GetDocument() override {
        // When HostCallFails reports failure, the caller gets a default UIDRef instead of the
        // stored document.
        if (hostsdk::HostCallFails("IDocumentSignalData::GetDocument")) return UIDRef();
        return document_;
    }
    IDFile GetFile() override { return file_; }

private:
    UIDRef document_;
    IDFile file_;
};
}  // namespace

Boss* MakeDocumentSignal(ServiceID service, const UIDRef& document, const IDFile& file) {
    Boss* signal = Boss::Create("signal", kSignalBoss);
    signal->Add<SignalMgr>(kSignalMgrIID, service);
    signal->Add<DocumentSignalData>(kDocumentSignalDataIID, document, file);
    return signal;
}

}  // namespace sim
