#pragma once
// The host's utilities, one boss answering each utility interface, reached by the plug-in
// through UtilsBoss::QueryUtils.
#include <map>

#include "Boss.h"

namespace sim {

class Session;

class Utilities {
public:
    Utilities();
    template <class Impl, class... Args>
    Impl& Add(PMIID interfaceID, Args&&... args) {
        return boss_->Add<Impl>(interfaceID, std::forward<Args>(args)...);
    }
    // A utility that is an object of its own; it answers the interface from now on.
    void AddBoss(PMIID interfaceID, BossRef utility) { own_[interfaceID] = std::move(utility); }
    // The utility, counted, or null.
    IPMUnknown* Query(PMIID interfaceID) const;
    Boss& UtilityBoss() const { return *boss_; }

private:
    BossRef boss_;
    std::map<PMIID, BossRef> own_;
};

// Each area adds the utilities it answers (defined in the area's own file).
void AddLayoutUtilities(Session& session);

}  // namespace sim
