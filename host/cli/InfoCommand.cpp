// preview-host info: what the plug-in registers with the host.
#include <string>

#include "CommandLine.h"
#include "Console.h"
#include "Host.h"

namespace cli {

// Parses nothing but --plugin, each with a non-empty value, and the last one wins. It then loads
// that module into a host and prints its ID, name, registrations and service providers.
int RunInfoCommand(const Arguments& arguments) {
    std::string plugInPath = DefaultPlugInPath(arguments.executable);
    const auto& words = arguments.words;
    // i skips each --plugin value, so any other word, a stray second value included, is a usage
    // error.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "--plugin") {
            return UsageError("info", "unexpected argument '" + words[i] + "'");
        }
        // An empty name would silently mean no module.
        if (i + 1 >= words.size() || words[i + 1].empty()) {
            return UsageError("info", "--plugin needs a value");
        }
        plugInPath = PlugInModulePath(words[++i]);
    }
    sim::Host host(sim::HostOptions{});
    std::string error;
    if (!host.LoadPlugIn(plugInPath, error)) {
        PrintErrorLine("preview-host: %s", error.c_str());
        return kExitPlugInError;
    }
    // The host is started before anything is listed, and what Start returns is not examined.
    host.Start();
    PrintLine("plug-in 0x%X (%s) from %s", host.PlugIn()->GetPluginID(),
              host.Resources().pluginName.c_str(), plugInPath.c_str());
    PrintLine("implementations registered, in the order received:");
    // Registrations print in hexadecimal, in the order the session received them, and those marked
    // readWrite are flagged.
    for (const auto& registration : host.GetSession().Registrations().Received()) {
        PrintLine("  0x%X%s", registration.id,
                  registration.readWrite ? " with persistence hook" : "");
    }
    // Each provider prints on one line, with its service IDs in decimal after the name, for
    // example "name": 12 34.
    for (const auto& provider : host.ServiceProviders()) {
        std::string services;
        for (ServiceID service : provider.services) services += " " + std::to_string(service);
        PrintLine("service provider \"%s\":%s", provider.name.GetUTF8String().c_str(),
                  services.c_str());
    }
    return kExitOK;
}

}  // namespace cli
