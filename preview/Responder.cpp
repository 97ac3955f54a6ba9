#include "Responder.h"

#include <algorithm>

#include "AcquireWaitCursor.h"
#include "preview/PageItemCollector.h"
#include "shell/ActionComponent.h"
#include "shell/PlugInFactories.h"
#include "shell/PreferenceLoaders.h"

namespace {

template <size_t N>
bool IsOneOf(ServiceID service, const ServiceID (&list)[N]) {
    return std::find(std::begin(list), std::end(list), service) != std::end(list);
}

// Reopens the gate, waking one waiter, on every way out of the work.
class GateTurn {
public:
    explicit GateTurn(KAV5TOVGate& gate) : gate_(gate), result_(gate.Pass()) {}
    ~GateTurn() {
        if (result_ == KAV5TOVGate::PassResult::kPassed) gate_.Reopen();
    }
    GateTurn(const GateTurn&) = delete;
    GateTurn& operator=(const GateTurn&) = delete;
    // A call nested on the thread that holds the gate does no work: the outer call is still
    // using everything the work touches.
    bool MayWork() const { return result_ != KAV5TOVGate::PassResult::kNested; }

private:
    KAV5TOVGate& gate_;
    KAV5TOVGate::PassResult result_;
};

// The collector of one preview signal, deleted and its pointer cleared on every way out.
class CollectorScope {
public:
    CollectorScope() {
        if (!CurrentPageItemCollector) CurrentPageItemCollector = new KAV5TOVPageItemCollector;
    }
    ~CollectorScope() {
        delete CurrentPageItemCollector;
        CurrentPageItemCollector = nullptr;
    }
    CollectorScope(const CollectorScope&) = delete;
    CollectorScope& operator=(const CollectorScope&) = delete;
};

}  // namespace

KAV5TOVResponder::KAV5TOVResponder(IPMUnknown* boss) : CResponder(boss) {
    gate_.Init(false, true);
    try {
        MetadataBackupBuffer = K2Array<char>(kMetadataBackupBufferSize);
        LoadPreviewPreferences();
        LoadPDFPreviewPreferences();
    } catch (...) {
        gate_.Destroy();
        throw;
    }
}

KAV5TOVResponder::~KAV5TOVResponder() {
    MetadataBackupBuffer = K2Array<char>();
    RecordText = std::string();
    gate_.Destroy();
}

void KAV5TOVResponder::Respond(ISignalMgr* signal) {
    if (!signal) return;
    const ServiceID service = signal->GetServiceID();
    if (service == kPreviewShortcutSignal) {
        EnsurePreviewShortcut();
        return;
    }
    AcquireWaitCursor waitCursor;
    GateTurn turn(gate_);
    if (!turn.MayWork()) return;
    if (IsOneOf(service, kPreviewSignals)) {
        CollectorScope collector;
        BuildAndEmbedPreview(signal);
    } else if (IsOneOf(service, kSetAsideSignals) || IsOneOf(service, kRestoreSignals)) {
        StashOrRestoreMetadata(signal);
    }
}

IPMUnknown* CreateKAV5TOVResponder(IPMUnknown* boss) { return new KAV5TOVResponder(boss); }

void DestroyKAV5TOVResponder(IPMUnknown* implementation) {
    delete static_cast<KAV5TOVResponder*>(static_cast<IResponder*>(implementation));
}

uint32 SizeOfKAV5TOVResponder() { return sizeof(KAV5TOVResponder); }
