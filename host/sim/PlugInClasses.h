#pragma once
// Makes objects of the plug-in's classes, and completes host objects with the implementations the
// plug-in adds to their classes, through the factories the plug-in registered.
#include <string>

#include "Boss.h"
#include "ImplementationRegistry.h"
#include "PlugInResources.h"

namespace sim {

class PlugInClasses {
public:
    PlugInClasses(const PlugInResources& resources, const ImplementationRegistry& registry)
        : resources_(resources), registry_(registry) {}

    // A new object of the plug-in class (one reference, the caller's), or null for an unknown
    // class. Throws what a create function throws, after undoing what was made.
    Boss* Create(ClassID classID, IDataBase* db = nullptr, UID uid = kInvalidUID) const;
    // Adds the plug-in's add-in implementations for the host class of the boss.
    void AddInTo(Boss& boss) const;
    const PlugInResources& Resources() const { return resources_; }

private:
    void Aggregate(Boss& boss, const std::vector<AggregatedImplementation>& interfaces) const;
    const PlugInResources& resources_;
    const ImplementationRegistry& registry_;
};

}  // namespace sim
