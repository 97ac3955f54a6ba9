/*
 * Tracks every live CountedObject in one set of addresses guarded by a mutex. Construction inserts
 * and destruction erases, so a test can snapshot each live object's count before an operation and
 * then describe what changed.
 */
#include "CountedObject.h"

#include <mutex>
#include <set>
#include <sstream>

namespace hostsdk {
namespace {
struct Registry {
    std::mutex mutex;
    std::set<const CountedObject*> live;
};
Registry& TheRegistry() {
    static Registry* registry = new Registry;  // outlives every static host object
    return *registry;
}
}  // namespace

CountedObject::CountedObject(std::string kind) : kind_(std::move(kind)) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.live.insert(this);
}

CountedObject::~CountedObject() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.live.erase(this);
}

ReferenceSnapshot TakeReferenceSnapshot() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    ReferenceSnapshot snapshot;
    // The counts are read under the registry lock, so no object joins or leaves the set while it
    // is walked.
    for (const CountedObject* object : r.live) {
        snapshot.references[object] = object->References();
    }
    return snapshot;
}

std::string DescribeReferenceChanges(const ReferenceSnapshot& before) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::ostringstream out;
    for (const CountedObject* object : r.live) {
        auto it = before.references.find(object);
        // Objects destroyed since the snapshot are never listed, because only live ones are
        // walked. A new object held only by the host's stores, say 1 reference of 1 host
        // reference, is skipped.
        if (it == before.references.end()) {
            if (object->References() == object->HostReferences()) continue;
            out << object->Kind() << " made and still alive with " << object->References()
                << " reference(s)\n";
        } else if (it->second != object->References()) {
            out << object->Kind() << " went from " << it->second << " to " << object->References()
                << " reference(s)\n";
        }
    }
    return out.str();
}

}  // namespace hostsdk
