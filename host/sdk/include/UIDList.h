/*
 * Keeps one database pointer and an ordered list of UIDs in it, so any entry becomes a UIDRef by
 * pairing it with the shared database.
 */
#pragma once
// Objects of one database, in order.
#include <vector>

#include "UIDRef.h"

class HOSTSDK_API UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db) : db_(db) {}
    explicit UIDList(const UIDRef& object) : db_(object.GetDataBase()), uids_{object.GetUID()} {}

    IDataBase* GetDataBase() const { return db_; }
    int32 Length() const { return static_cast<int32>(uids_.size()); }
    // The index is not checked here; it must lie in 0 to Length() - 1.
    UID At(int32 index) const { return uids_[static_cast<size_t>(index)]; }
    UIDRef GetRef(int32 index) const { return UIDRef(db_, At(index)); }
    void Append(UID uid) { uids_.push_back(uid); }
    bool operator==(const UIDList&) const = default;

private:
    IDataBase* db_ = nullptr;
    std::vector<UID> uids_;
};
