/*
 * A provider made once for the plug-in, naming several signals.
 */
#pragma once
#include "CServiceProvider.h"
#include "K2Vector.h"

// Tells the host which document signals the responder wants.
class KAV5TOVServiceProvider final : public CServiceProvider {
public:
    explicit KAV5TOVServiceProvider(IPMUnknown* boss);
    virtual ~KAV5TOVServiceProvider() = default;

    void GetName(PMString& name) override;
    ServiceID GetServiceID() override { return serviceIDs_.front(); }
    bool16 IsDefaultServiceProvider() override { return 0; }
    InstantiationPolicy GetInstantiationPolicy() override { return kInstantiateOnce; }
    // The list from GetServiceIDs names every signal; GetServiceID gives only its first entry.
    bool16 HasMultipleIDs() override { return 1; }
    void GetServiceIDs(ServiceIDList& ids) override;

private:
    K2Vector<ServiceID> serviceIDs_;
};
