/*
 * Holds the single plug-in instance; installing factories registers the secondary set before the
 * main set.
 */
#include "PlugIn.h"

#include "FactoryList.h"
#include "ResourceAccess.h"

namespace {
PlugIn gPlugIn;
}

PlugIn& ThePlugIn() { return gPlugIn; }

IDFile PlugIn::GetResourceFile() {
    MResourceAccess access;
    return access.GetResourceFile();
}

void PlugIn::InstallFactories(PluginID id) {
    RegisterSecondaryFactories(id);
    RegisterFactories(id);
}
