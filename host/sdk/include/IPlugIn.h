#pragma once
#include "IDFile.h"

// The object a plug-in module hands the host through GetPlugIn.
class HOSTSDK_API IPlugIn {
public:
    // The host loads only a plug-in that answers true.
    virtual bool16 IsCompatibleWithHost() = 0;
    virtual bool16 CanUnload() = 0;
    virtual bool16 NeedsEarlyLoad() = 0;
    virtual bool16 IsRequired() = 0;
    virtual void FixUpData() = 0;
    virtual PluginID GetPluginID() = 0;
    virtual void SetPluginID(PluginID id) = 0;
    // Called once when the host stops.
    virtual void Terminate() = 0;
    virtual IDFile GetResourceFile() = 0;
    virtual void InstallFactories(PluginID id) = 0;
    virtual ~IPlugIn() = default;
};

extern "C" {
typedef IPlugIn* (*GetPlugInFn)();
}
