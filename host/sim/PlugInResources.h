#pragma once
// The plug-in's resource declarations: its ID, its classes with the implementations they
// aggregate, and the implementations it adds to the host's own classes.
#include <string>
#include <vector>

#include "HostTypes.h"
#include "ui/UIResources.h"

namespace sim {

struct AggregatedImplementation {
    PMIID interfaceID;
    ImplementationID implementationID;
};

struct ClassDeclaration {
    ClassID id;
    std::string name;
    std::vector<AggregatedImplementation> interfaces;
};

struct AddInDeclaration {
    ClassID hostClass;
    std::vector<AggregatedImplementation> interfaces;
};

struct PlugInResources {
    PluginID pluginID = 0;
    std::string pluginName;
    std::vector<ClassDeclaration> classes;
    std::vector<AddInDeclaration> addIns;
    UIResources ui;
    std::string folder;
};

// Reads plugin.json and the user-interface resources in the resource folder; throws
// std::runtime_error naming what is wrong.
PlugInResources LoadPlugInResources(const std::string& folder);

}  // namespace sim
