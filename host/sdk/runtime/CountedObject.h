#pragma once
// Host objects that hand out counted references. Every one is registered while it lives, so a
// test can compare the references before and after an operation.
#include <atomic>
#include <map>
#include <string>

#include "HostTypes.h"

namespace hostsdk {

class HOSTSDK_API CountedObject {
public:
    explicit CountedObject(std::string kind);
    virtual ~CountedObject();
    CountedObject(const CountedObject&) = delete;
    CountedObject& operator=(const CountedObject&) = delete;

    void AddReference() { ++references_; }
    // Gives the count left; the owner decides what zero means for the object.
    int32 DropReference() { return --references_; }
    int32 References() const { return references_.load(); }
    // How many of the references the host's own stores hold (a database keeps its objects):
    // an object made during an operation and held by them alone is no reference left behind.
    void SetHostReferences(int32 references) { hostReferences_ = references; }
    int32 HostReferences() const { return hostReferences_.load(); }
    const std::string& Kind() const { return kind_; }

private:
    std::string kind_;
    std::atomic<int32> references_{0};
    std::atomic<int32> hostReferences_{0};
};

struct ReferenceSnapshot {
    std::map<const CountedObject*, int32> references;
};

HOSTSDK_API ReferenceSnapshot TakeReferenceSnapshot();
// Every object whose count changed since the snapshot, and every object made since then that is
// still held by more than the host's stores; empty when every reference taken has been given back.
HOSTSDK_API std::string DescribeReferenceChanges(const ReferenceSnapshot& before);

}  // namespace hostsdk
