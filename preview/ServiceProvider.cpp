/*
 * Reports to the host, under a fixed name, the fixed list of signal IDs the responder subscribes
 * to. The first entry, 3599, is the one GetServiceID gives.
 */
#include "ServiceProvider.h"

#include "shell/PlugInFactories.h"

KAV5TOVServiceProvider::KAV5TOVServiceProvider(IPMUnknown* boss)
    : CServiceProvider(boss), serviceIDs_{3599, 3600, 3604, 3602, 3601,  3603, 3606,
                                          3609, 3610, 9475, 9476, 90885, 90886} {}

void KAV5TOVServiceProvider::GetName(PMString& name) {
    name = PMString("DudUzade Responder Service", 0);
}

void KAV5TOVServiceProvider::GetServiceIDs(ServiceIDList& ids) {
    // Appends to the host's list rather than replacing it.
    ids.insert(ids.end(), serviceIDs_.begin(), serviceIDs_.end());
}

IPMUnknown* CreateKAV5TOVServiceProvider(IPMUnknown* boss) {
    return new KAV5TOVServiceProvider(boss);
}
void DestroyKAV5TOVServiceProvider(IPMUnknown* implementation) {
    // Cast down through IK2ServiceProvider so the IPMUnknown pointer adjusts along the base
    // classes to the full object.
    delete static_cast<KAV5TOVServiceProvider*>(static_cast<IK2ServiceProvider*>(implementation));
}
uint32 SizeOfKAV5TOVServiceProvider() { return sizeof(KAV5TOVServiceProvider); }
