#pragma once
// A database of host objects by UID, with the change bracket counted so that tests can see that
// every begin found its end.
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "Boss.h"
#include "IDataBase.h"

namespace sim {

class DataBase final : public IDataBase {
public:
    explicit DataBase(std::string name);
    ~DataBase() override;

    IPMUnknown* Instantiate(UID uid, PMIID interfaceID) override;
    int32 BeginChange() override;
    void EndChange() override;
    UID GetRootUID() const override { return root_; }
    bool IsValidUID(UID uid) const override;

    // Stores a new boss of the class under a fresh UID; the database holds it until it closes.
    Boss& NewObject(const std::string& kind, ClassID classID);
    void SetRoot(UID uid) { root_ = uid; }
    Boss* Find(UID uid) const;
    // Forgets the object (the UID is no longer valid).
    void Delete(UID uid);

    const std::string& Name() const { return name_; }
    // Begins that have not found their end yet, and how many brackets were opened in all.
    int32 OpenChanges() const;
    int32 ChangesBegun() const;
    // The open brackets that the calling thread began: signals on other threads may hold theirs
    // at the same time.
    int32 OpenChangesOnThisThread() const;

private:
    std::string name_;
    std::map<UID, BossRef> objects_;
    UID nextUID_ = 1;
    UID root_ = kInvalidUID;
    mutable std::mutex bracketsMutex_;
    std::map<std::thread::id, int32> openChanges_;  // by the thread that began them
    int32 changesBegun_ = 0;
};

}  // namespace sim
