/*
 * Names one object by its database and UID. Two refs are equal only when both match, and a default
 * ref holds a null database and kInvalidUID.
 */
#pragma once
#include "IDataBase.h"

class HOSTSDK_API UIDRef {
public:
    UIDRef() = default;
    UIDRef(IDataBase* db, UID uid) : db_(db), uid_(uid) {}
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    bool operator==(const UIDRef& other) const { return db_ == other.db_ && uid_ == other.uid_; }
    bool operator!=(const UIDRef& other) const { return !(*this == other); }
    static const UIDRef gNull;

private:
    IDataBase* db_ = nullptr;
    UID uid_ = kInvalidUID;
};
