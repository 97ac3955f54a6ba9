/*
 * Keeps service providers per service ID in a map of lists, in the order they were added, and
 * answers the plug-in's count and nth-provider queries from it.
 */
#include "ServiceRegistry.h"

#include "FaultInjection.h"

namespace sim {

int32 ServiceRegistry::GetServiceProviderCount(ServiceID service) {
    if (hostsdk::HostCallFails("IServiceRegistry::GetServiceProviderCount")) return 0;
    return static_cast<int32>(Providers(service).size());
}

IPMUnknown* ServiceRegistry::QueryNthServiceProvider(ServiceID service, int32 index) {
    if (hostsdk::HostCallFails("IServiceRegistry::QueryNthServiceProvider")) return nullptr;
    const auto& list = Providers(service);
    // An index outside 0..count-1 gives null, not an error.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Share();
}

void ServiceRegistry::AddProvider(ServiceID service, const BossRef& provider) {
    providers_[service].push_back(provider);
}

// Removes the whole list for the service; an unknown service is a no-op.
void ServiceRegistry::RemoveProviders(ServiceID service) { providers_.erase(service); }

const std::vector<BossRef>& ServiceRegistry::Providers(ServiceID service) const {
    // An unknown service gets this shared empty list, so a lookup never adds a map entry.
    static const std::vector<BossRef> none;
    auto it = providers_.find(service);
    return it == providers_.end() ? none : it->second;
}

}  // namespace sim
