/*
 * Answers the host's plug-in queries with fixed values: compatible, unloadable, not loaded early,
 * and required. Only the plug-in ID is stored; it is 0 until SetPluginID sets it.
 */
#pragma once
#include "IPlugIn.h"

// The one plug-in object the host obtains through GetPlugIn.
class PlugIn final : public IPlugIn {
public:
    bool16 IsCompatibleWithHost() override { return 1; }
    bool16 CanUnload() override { return 1; }
    bool16 NeedsEarlyLoad() override { return 0; }
    bool16 IsRequired() override { return 1; }
    void FixUpData() override {}
    PluginID GetPluginID() override { return pluginID_; }
    void SetPluginID(PluginID id) override { pluginID_ = id; }
    void Terminate() override {}
    IDFile GetResourceFile() override;
    void InstallFactories(PluginID id) override;

private:
    PluginID pluginID_ = 0;
};

PlugIn& ThePlugIn();
