/*
 * Records the implementation factories the plug-in hands the host, keeping each registration's
 * full set of arguments, and counts its secondary factories. PlugInClasses uses Lookup to find the
 * create and destroy functions when building objects. The preferences file walks Received() and
 * Lookup to reach each readWrite hook.
 */
#pragma once
// Interface 0x104 on the session: what the plug-in registers, in the order received.
#include <vector>

#include "Boss.h"

namespace sim {

// The arguments of one registration as given. The preferences code checks readWrite for null
// before calling it.
struct ImplementationRegistration {
    PluginID plugin;
    ImplementationID id;
    ImplementationCreateFn create;
    ImplementationDestroyFn destroy;
    ImplementationSizeFn size;
    ImplementationReadWriteFn readWrite;
    void* reserved1;
    void* reserved2;
};

class ImplementationRegistry final : public HostImpl<IImplementationRegistration> {
public:
    explicit ImplementationRegistry(Boss& boss) : HostImpl(boss) {}

    int32 RegisterImplementation(PluginID plugin, ImplementationID id,
                                 ImplementationCreateFn create, ImplementationDestroyFn destroy,
                                 ImplementationSizeFn size, ImplementationReadWriteFn readWrite,
                                 void* reserved1, void* reserved2) override;
    int32 RegisterSecondaryFactory(PluginID plugin, uint32 id, SecondaryFactoryFn factory) override;

    const std::vector<ImplementationRegistration>& Received() const { return received_; }
    // The class keeps only a count of secondary factories; it holds no member for their functions.
    int32 SecondaryFactoriesReceived() const { return secondaryReceived_; }
    // The latest registration of the implementation, or null.
    const ImplementationRegistration* Lookup(ImplementationID id) const;

private:
    std::vector<ImplementationRegistration> received_;
    int32 secondaryReceived_ = 0;
};

}  // namespace sim
