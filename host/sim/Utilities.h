#pragma once
// The host's utility objects that UtilsBoss::QueryUtils hands out, by interface ID.
#include <map>

#include "Boss.h"

namespace sim {

class Utilities {
public:
    // The utility answers the interface from now on (a later one replaces it).
    void Add(PMIID interfaceID, BossRef utility) { utilities_[interfaceID] = std::move(utility); }
    void Remove(PMIID interfaceID) { utilities_.erase(interfaceID); }
    // The interface (counted), or null.
    IPMUnknown* Query(PMIID interfaceID) const;

private:
    std::map<PMIID, BossRef> utilities_;
};

}  // namespace sim
