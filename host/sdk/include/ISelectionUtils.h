#pragma once
#include "IPMUnknown.h"

// The host utility that gives the current selection and its interfaces.
class HOSTSDK_API ISelectionUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x16103;
    // The active selection (counted), or null.
    virtual IPMUnknown* QueryActiveSelection() = 0;
    // An interface of the selection (counted), or null.
    virtual IPMUnknown* QuerySelectionInterface(PMIID interfaceID, IPMUnknown* selection) = 0;
};
