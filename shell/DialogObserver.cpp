#include "DialogObserver.h"

#include "shell/PlugInFactories.h"

IPMUnknown* CreateKAV5TOVDialogObserver(IPMUnknown* boss) { return new KAV5TOVDialogObserver(boss); }
void DestroyKAV5TOVDialogObserver(IPMUnknown* implementation) {
    delete static_cast<KAV5TOVDialogObserver*>(static_cast<IObserver*>(implementation));
}
uint32 SizeOfKAV5TOVDialogObserver() { return sizeof(KAV5TOVDialogObserver); }
