/*
 * Forwards update, attach and detach to CDialogObserver. The extra queries each method makes are
 * discarded, so this observer adds no behaviour beyond its base class.
 */
#include "DialogObserver.h"

#include "IPanelControlData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "shell/PlugInFactories.h"

void KAV5TOVDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol,
                                   void* changedBy) {
    CDialogObserver::Update(change, subject, protocol, changedBy);
    // A null subject stops here, after the base class has already seen the change.
    if (!subject) return;
    InterfacePtr<IControlView> view(subject, UseDefaultIID());
    if (view) view->GetWidgetID();
}

// The dialog's panel is looked at but nothing of it is followed beyond what the base attaches.
void KAV5TOVDialogObserver::AutoAttach() {
    CDialogObserver::AutoAttach();
    InterfacePtr<IPanelControlData> panel(this, UseDefaultIID());
}

void KAV5TOVDialogObserver::AutoDetach() {
    CDialogObserver::AutoDetach();
    InterfacePtr<IPanelControlData> panel(this, UseDefaultIID());
}

// Create, destroy and size hooks the host is given for this implementation.
IPMUnknown* CreateKAV5TOVDialogObserver(IPMUnknown* boss) {
    return new KAV5TOVDialogObserver(boss);
}
void DestroyKAV5TOVDialogObserver(IPMUnknown* implementation) {
    delete static_cast<KAV5TOVDialogObserver*>(static_cast<IObserver*>(implementation));
}
uint32 SizeOfKAV5TOVDialogObserver() { return sizeof(KAV5TOVDialogObserver); }
