// The plug-in's registrations, made once at load in this order; the list runs the other way.
#include "shell/FactoryList.h"
#include "shell/KAV5TOVID.h"
#include "shell/PlugInFactories.h"

namespace {
// Each node's address goes to AddFactoryNode, so the nodes sit at namespace scope and live for the
// whole process.
FactoryNode gActionComponentNode, gDialogControllerNode, gDialogObserverNode, gResponderNode,
    gServiceProviderNode, gPreferencesNode;

// Runs the registrations during this file's static initialization; the flag exists only to hold
// the lambda's result.
const bool gRegistered = [] {
    // Every implementation but preferences leaves the last three slots null.
    AddFactoryNode(&gActionComponentNode, kKAV5TOVActionComponentImplID,
                   CreateKAV5TOVActionComponent, DestroyKAV5TOVActionComponent,
                   SizeOfKAV5TOVActionComponent, nullptr, nullptr, nullptr);
    AddFactoryNode(&gDialogControllerNode, kKAV5TOVDialogControllerImplID,
                   CreateKAV5TOVDialogController, DestroyKAV5TOVDialogController,
                   SizeOfKAV5TOVDialogController, nullptr, nullptr, nullptr);
    AddFactoryNode(&gDialogObserverNode, kKAV5TOVDialogObserverImplID, CreateKAV5TOVDialogObserver,
                   DestroyKAV5TOVDialogObserver, SizeOfKAV5TOVDialogObserver, nullptr, nullptr,
                   nullptr);
    AddFactoryNode(&gResponderNode, kKAV5TOVResponderImplID, CreateKAV5TOVResponder,
                   DestroyKAV5TOVResponder, SizeOfKAV5TOVResponder, nullptr, nullptr, nullptr);
    AddFactoryNode(&gServiceProviderNode, kKAV5TOVServiceProviderImplID,
                   CreateKAV5TOVServiceProvider, DestroyKAV5TOVServiceProvider,
                   SizeOfKAV5TOVServiceProvider, nullptr, nullptr, nullptr);
    // Only this node supplies a read-write function, the one that streams the preferences list.
    AddFactoryNode(&gPreferencesNode, kKAV5TOVPreferencesImplID, CreateKAV5TOVPreferences,
                   DestroyKAV5TOVPreferences, SizeOfKAV5TOVPreferences, ReadWriteKAV5TOVPreferences,
                   nullptr, nullptr);
    return true;
}();
}  // namespace
