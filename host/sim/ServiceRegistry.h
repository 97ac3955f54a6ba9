#pragma once
// Interface 0x120 on the session: the providers of each service, in the order they came.
#include <map>
#include <vector>

#include "Boss.h"
#include "IServiceRegistry.h"

namespace sim {

class ServiceRegistry final : public HostImpl<IServiceRegistry> {
public:
    explicit ServiceRegistry(Boss& boss) : HostImpl(boss) {}

    int32 GetServiceProviderCount(ServiceID service) override;
    IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 index) override;

    void AddProvider(ServiceID service, const BossRef& provider);
    void RemoveProviders(ServiceID service);
    const std::vector<BossRef>& Providers(ServiceID service) const;
    void Clear() { providers_.clear(); }

private:
    std::map<ServiceID, std::vector<BossRef>> providers_;
};

}  // namespace sim
