/*
 * Implements the host object that keeps its implementations in an ordered list of entries and
 * answers queries by interface ID. Host implementations are owned through owned_, plug-in ones
 * through the destroy function recorded with them. Every boss starts with an identity
 * implementation that reports the boss's database, UID and class.
 */
#include "Boss.h"

#include <algorithm>

#include "FaultInjection.h"

namespace sim {
namespace {
class BossIdentity final : public HostImpl<IObjectIdentity> {
public:
    explicit BossIdentity(Boss& boss) : HostImpl(boss) {}
    IDataBase* GetDataBase() override { return OwnerBoss().GetDataBase(); }
    UID GetUID() override { return OwnerBoss().GetUID(); }
    ClassID GetClass() override { return OwnerBoss().GetClassID(); }
};
}  // namespace

Boss* Boss::Create(std::string kind, ClassID classID, IDataBase* db, UID uid) {
    Boss* boss = new Boss(std::move(kind), classID, db, uid);
    // The reference added here is the caller's, matching BossRef's adopting constructor.
    boss->AddReference();
    return boss;
}

Boss::Boss(std::string kind, ClassID classID, IDataBase* db, UID uid)
    : CountedObject(std::move(kind)), classID_(classID), db_(db), uid_(uid) {
    Add<BossIdentity>(kObjectIdentityIID);
}

Boss::~Boss() {
    // Plug-in implementations go first, newest first, while the host's are still there.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // Host entries carry no destroy function and are skipped; their objects go when owned_ is
        // destroyed after this body.
        if (it->destroy) it->destroy(it->interface);
    }
}

void Boss::Release() {
    if (DropReference() == 0) delete this;
}

IPMUnknown* Boss::QueryInterface(PMIID interfaceID) {
    // An injected fault answers as if the interface were missing.
    if (hostsdk::HostCallFails("QueryInterface")) return nullptr;
    if (interfaceID == kIPMUnknownIID) {
        AddRef();
        return this;
    }
    IPMUnknown* found = Find(interfaceID);
    if (found) AddRef();
    return found;
}

IPMUnknown* Boss::Find(PMIID interfaceID) const {
    // The first entry with the ID wins, so an interface added earlier, such as the identity, hides
    // a later one under the same ID.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.interfaceID == interfaceID; });
    return it == entries_.end() ? nullptr : it->interface;
}

IPMUnknown* Boss::FindImplementation(ImplementationID id) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.destroy && e.implementationID == id; });
    return it == entries_.end() ? nullptr : it->interface;
}

void Boss::AddPlugInImplementation(PMIID interfaceID, IPMUnknown* implementation,
                                   ImplementationID id, ImplementationDestroyFn destroy) {
    entries_.push_back(Entry{interfaceID, implementation, id, destroy});
}

void Boss::Aggregate(PMIID interfaceID, IPMUnknown* interface,
                     std::unique_ptr<HostImplementation> owned) {
    entries_.push_back(Entry{interfaceID, interface});
    owned_.push_back(std::move(owned));
}

Boss* BossOf(IPMUnknown* anyInterface) {
    // Plug-in implementations are neither, so they map to null.
    if (auto* boss = dynamic_cast<Boss*>(anyInterface)) return boss;
    auto* implementation = dynamic_cast<HostImplementation*>(anyInterface);
    return implementation ? &implementation->Owner() : nullptr;
}

}  // namespace sim
