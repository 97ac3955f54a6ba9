#include "DialogController.h"

#include "shell/PlugInFactories.h"

void KAV5TOVDialogController::ApplyDialogFields(IActiveContext*, WidgetID) {}

IPMUnknown* CreateKAV5TOVDialogController(IPMUnknown* boss) {
    return new KAV5TOVDialogController(boss);
}
void DestroyKAV5TOVDialogController(IPMUnknown* implementation) {
    delete static_cast<KAV5TOVDialogController*>(static_cast<IDialogController*>(implementation));
}
uint32 SizeOfKAV5TOVDialogController() { return sizeof(KAV5TOVDialogController); }
