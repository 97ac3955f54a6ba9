#pragma once
#include "IPMUnknown.h"
#include "StandInIDs.h"

// A host command: made by CmdUtils, set through its data interfaces, then processed.
class HOSTSDK_API ICommand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kCommandIID;
    virtual ClassID GetCommandClass() = 0;
};
