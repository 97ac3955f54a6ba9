#include "DataBase.h"

#include "FaultInjection.h"

namespace sim {

DataBase::DataBase(std::string name) : name_(std::move(name)) {}

DataBase::~DataBase() {
    // Objects may refer to each other through the database; release them newest first.
    while (!objects_.empty()) objects_.erase(std::prev(objects_.end()));
}

IPMUnknown* DataBase::Instantiate(UID uid, PMIID interfaceID) {
    if (hostsdk::HostCallFails("IDataBase::Instantiate")) return nullptr;
    Boss* boss = Find(uid);
    return boss ? boss->QueryInterface(interfaceID) : nullptr;
}

int32 DataBase::BeginChange() {
    if (hostsdk::HostCallFails("IDataBase::BeginChange")) return 1;
    ++openChanges_;
    ++changesBegun_;
    return 0;
}

void DataBase::EndChange() {
    // The bracket is closed by the call itself, also when the host then fails.
    --openChanges_;
    hostsdk::HostCallFails("IDataBase::EndChange");
}

bool DataBase::IsValidUID(UID uid) const {
    if (hostsdk::HostCallFails("IDataBase::IsValidUID")) return false;
    return Find(uid) != nullptr;
}

Boss& DataBase::NewObject(const std::string& kind, ClassID classID) {
    UID uid = nextUID_++;
    BossRef boss(Boss::Create(kind, classID, this, uid));
    boss->SetHostReferences(1);
    Boss& ref = *boss;
    objects_.emplace(uid, std::move(boss));
    return ref;
}

Boss* DataBase::Find(UID uid) const {
    auto it = objects_.find(uid);
    return it == objects_.end() ? nullptr : it->second.get();
}

void DataBase::Delete(UID uid) {
    auto it = objects_.find(uid);
    if (it == objects_.end()) return;
    it->second->SetHostReferences(0);
    objects_.erase(it);
}

}  // namespace sim
