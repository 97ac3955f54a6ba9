/*
 * Lets CDialogObserver attach itself to, or detach itself from, every widget in its dialog's panel
 * that has a subject. Each widget is handled under the protocol of its value interface. Update
 * only checks for an injected failure.
 */
#include "FaultInjection.h"
#include "IControlData.h"
#include "IObserver.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "InterfacePtr.h"

namespace {
// The protocol a widget reports its value changes under: the interface of its value.
PMIID ValueProtocol(IControlView* view) {
    // A widget with text data reports under ITextControlData's IID, and any other widget is taken
    // to report under the tri-state IID.
    if (InterfacePtr<ITextControlData>(view, UseDefaultIID())) return ITextControlData::kDefaultIID;
    return kTriStateControlDataIID;
}

template <class Step>
void ForEachWidgetSubject(IPMUnknown* dialog, Step step) {
    InterfacePtr<IPanelControlData> panel(dialog, UseDefaultIID());
    if (!panel) return;
    for (int32 i = 0; i < panel->Length(); ++i) {
        IControlView* view = panel->GetWidget(i);
        InterfacePtr<ISubject> subject(view, UseDefaultIID());
        if (subject) step(subject.get(), ValueProtocol(view));
    }
}
}  // namespace

void CDialogObserver::AutoAttach() {
    if (hostsdk::HostCallFails("CDialogObserver::AutoAttach")) return;
    ForEachWidgetSubject(Boss(), [this](ISubject* subject, PMIID protocol) {
        subject->AttachObserver(this, protocol);
    });
}

void CDialogObserver::AutoDetach() {
    // Detaching walks the same widgets and picks protocols by the same rule as attaching, so it
    // matches the protocols AutoAttach used.
    if (hostsdk::HostCallFails("CDialogObserver::AutoDetach")) return;
    ForEachWidgetSubject(Boss(), [this](ISubject* subject, PMIID protocol) {
        subject->DetachObserver(this, protocol);
    });
}

void CDialogObserver::Update(ClassID, ISubject*, PMIID, void*) {
    hostsdk::HostCallFails("CDialogObserver::Update");
}
