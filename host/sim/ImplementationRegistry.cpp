/*
 * Records the implementations a plug-in registers so that they can later be found by ID; secondary
 * factories are only counted.
 */
#include "ImplementationRegistry.h"

#include "FaultInjection.h"

namespace sim {

int32 ImplementationRegistry::RegisterImplementation(PluginID plugin, ImplementationID id,
                                                     ImplementationCreateFn create,
                                                     ImplementationDestroyFn destroy,
                                                     ImplementationSizeFn size,
                                                     ImplementationReadWriteFn readWrite,
                                                     void* reserved1, void* reserved2) {
    // An injected fault returns kFailure with nothing recorded.
    if (hostsdk::HostCallFails("IImplementationRegistration::RegisterImplementation")) {
        return kFailure;
    }
    // Every argument is kept as given, the reserved pointers included.
    received_.push_back(ImplementationRegistration{plugin, id, create, destroy, size, readWrite,
                                                   reserved1, reserved2});
    return kSuccess;
}

int32 ImplementationRegistry::RegisterSecondaryFactory(PluginID, uint32, SecondaryFactoryFn) {
    if (hostsdk::HostCallFails("IImplementationRegistration::RegisterSecondaryFactory")) {
        return kFailure;
    }
    ++secondaryReceived_;
    return kSuccess;
}

const ImplementationRegistration* ImplementationRegistry::Lookup(ImplementationID id) const {
    // Searches newest first, so a later registration of the same ID shadows an earlier one; the
    // result is null when the ID was never registered.
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        if (it->id == id) return &*it;
    }
    return nullptr;
}

}  // namespace sim
