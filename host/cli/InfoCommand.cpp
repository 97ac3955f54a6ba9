// preview-host info: what the plug-in registers with the host.
#include <cstdio>
#include <iostream>

#include "CommandLine.h"
#include "Host.h"

namespace cli {

int RunInfoCommand(const Arguments& arguments) {
    std::string plugInPath = DefaultPlugInPath(arguments.executable);
    for (size_t i = 0; i < arguments.words.size(); ++i) {
        if (arguments.words[i] == "--plugin" && i + 1 < arguments.words.size()) {
            plugInPath = arguments.words[++i];
        } else {
            std::cerr << "preview-host info: unexpected argument '" << arguments.words[i]
                      << "'\nusage: preview-host info [--plugin PATH]\n";
            return kExitUsage;
        }
    }
    sim::Host host(sim::HostOptions{});
    std::string error;
    if (!host.LoadPlugIn(plugInPath, error)) {
        std::cerr << "preview-host: " << error << '\n';
        return kExitPlugInError;
    }
    host.Start();
    std::printf("plug-in 0x%X (%s) from %s\n", host.PlugIn()->GetPluginID(),
                host.Resources().pluginName.c_str(), plugInPath.c_str());
    std::printf("implementations registered, in the order received:\n");
    for (const auto& registration : host.GetSession().Registrations().Received()) {
        std::printf("  0x%X%s\n", registration.id,
                    registration.readWrite ? " with persistence hook" : "");
    }
    for (const auto& provider : host.ServiceProviders()) {
        std::printf("service provider \"%s\":", provider.name.GetUTF8String().c_str());
        for (ServiceID service : provider.services) std::printf(" %u", service);
        std::printf("\n");
    }
    return kExitOK;
}

}  // namespace cli
