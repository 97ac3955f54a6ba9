#pragma once
#include "HostTypes.h"

// The interface of every host object: interfaces are found by ID and reference-counted.
class HOSTSDK_API IPMUnknown {
public:
    // Gives the interface with one reference added, or null when the object lacks it.
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IPMUnknown() = default;
};

// Asking any interface for this ID gives the object ("boss") that aggregates it.
inline constexpr PMIID kIPMUnknownIID = 0x132;
