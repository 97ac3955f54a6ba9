/*
 * Answers a utility interface from the boss added for that interface alone, if there is one, and
 * otherwise from the shared utility boss.
 */
#include "Utilities.h"

#include "HostClasses.h"

namespace sim {

Utilities::Utilities() : boss_(Boss::Create("utilities", kUtilitiesBoss)) {}

IPMUnknown* Utilities::Query(PMIID interfaceID) const {
    auto own = own_.find(interfaceID);
    Boss& holder = own != own_.end() ? *own->second : *boss_;
    return holder.Find(interfaceID) ? holder.QueryInterface(interfaceID) : nullptr;
}

}  // namespace sim
