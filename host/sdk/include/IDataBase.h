#pragma once
#include "IPMUnknown.h"

// A persistent store of objects by UID. Not counted.
class HOSTSDK_API IDataBase {
public:
    // The interface of a stored object, with one reference, or null.
    virtual IPMUnknown* Instantiate(UID uid, PMIID interfaceID) = 0;
    // Opens a change bracket. The result is a report (non-zero: the database had a problem
    // with the begin); the bracket is open whatever it says, and EndChange closes it. Brackets
    // nest; every begin the caller made is closed by EndChange.
    virtual int32 BeginChange() = 0;
    virtual void EndChange() = 0;
    virtual UID GetRootUID() const = 0;
    virtual bool IsValidUID(UID uid) const = 0;

protected:
    virtual ~IDataBase() = default;
};
