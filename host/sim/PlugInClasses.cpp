/*
 * Builds objects of plug-in classes and extends host objects from the declarations in the
 * plug-in's resources. For each aggregated implementation it calls the registered create function
 * and attaches the result to the boss along with its destroy function.
 */
#include "PlugInClasses.h"

#include <stdexcept>

namespace sim {

Boss* PlugInClasses::Create(ClassID classID, IDataBase* db, UID uid) const {
    // The first declaration with a matching ID is the one used.
    for (const ClassDeclaration& declaration : resources_.classes) {
        if (declaration.id != classID) continue;
        // The boss is held by a BossRef until Share, so an exception from Aggregate leaves no
        // reference held here.
        BossRef boss(Boss::Create(declaration.name, classID, db, uid));
        Aggregate(*boss, declaration.interfaces);
        return static_cast<Boss*>(boss.Share());
    }
    return nullptr;
}

void PlugInClasses::AddInTo(Boss& boss) const {
    for (const AddInDeclaration& addIn : resources_.addIns) {
        if (addIn.hostClass == boss.GetClassID()) Aggregate(boss, addIn.interfaces);
    }
}

void PlugInClasses::Aggregate(Boss& boss,
                              const std::vector<AggregatedImplementation>& interfaces) const {
    for (const AggregatedImplementation& entry : interfaces) {
        const ImplementationRegistration* factory = registry_.Lookup(entry.implementationID);
        // A declared implementation with no registration is treated as an error, not skipped.
        if (!factory) {
            throw std::runtime_error("the plug-in registered no implementation " +
                                     std::to_string(entry.implementationID));
        }
        IPMUnknown* implementation = factory->create(&boss);
        boss.AddPlugInImplementation(entry.interfaceID, implementation, factory->id,
                                     factory->destroy);
    }
}

}  // namespace sim
