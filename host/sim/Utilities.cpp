#include "Utilities.h"

#include "HostClasses.h"

namespace sim {

Utilities::Utilities() : boss_(Boss::Create("utilities", kUtilitiesBoss)) {}

IPMUnknown* Utilities::Query(PMIID interfaceID) const {
    return boss_->Find(interfaceID) ? boss_->QueryInterface(interfaceID) : nullptr;
}

}  // namespace sim
