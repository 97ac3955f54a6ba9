#include "Utilities.h"

namespace sim {

IPMUnknown* Utilities::Query(PMIID interfaceID) const {
    auto it = utilities_.find(interfaceID);
    if (it == utilities_.end())
        return nullptr;
    IPMUnknown* found = it->second->Find(interfaceID);
    if (found)
        found->AddRef();
    return found;
}

}  // namespace sim
