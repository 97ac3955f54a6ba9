#include "ActionComponent.h"

#include "shell/PlugInFactories.h"

void KAV5TOVActionComponent::UpdateActionStates(IActiveContext*, IActionStateList*) {}
void KAV5TOVActionComponent::DoAction(IActiveContext*, ActionID) {}
void EnsurePreviewShortcut() {}

IPMUnknown* CreateKAV5TOVActionComponent(IPMUnknown* boss) {
    return new KAV5TOVActionComponent(boss);
}
void DestroyKAV5TOVActionComponent(IPMUnknown* implementation) {
    delete static_cast<KAV5TOVActionComponent*>(static_cast<IActionComponent*>(implementation));
}
uint32 SizeOfKAV5TOVActionComponent() { return sizeof(KAV5TOVActionComponent); }
