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
    // A begin that throws opens nothing; one that fails reports it and is open all the same.
    const bool failed = hostsdk::HostCallFails("IDataBase::BeginChange");
    std::lock_guard lock(bracketsMutex_);
    ++openChanges_[std::this_thread::get_id()];
    ++changesBegun_;
    return failed ? 1 : 0;
}

void DataBase::EndChange() {
    // The bracket is closed by the call itself, also when the host then fails.
    {
        std::lock_guard lock(bracketsMutex_);
        const std::thread::id thread = std::this_thread::get_id();
        if (--openChanges_[thread] == 0) openChanges_.erase(thread);
    }
    hostsdk::HostCallFails("IDataBase::EndChange");
}

int32 DataBase::OpenChanges() const {
    std::lock_guard lock(bracketsMutex_);
    int32 open = 0;
    for (const auto& [thread, count] : openChanges_) open += count;
    return open;
}

int32 DataBase::ChangesBegun() const {
    std::lock_guard lock(bracketsMutex_);
    return changesBegun_;
}

int32 DataBase::OpenChangesOnThisThread() const {
    std::lock_guard lock(bracketsMutex_);
    const auto open = openChanges_.find(std::this_thread::get_id());
    return open == openChanges_.end() ? 0 : open->second;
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
