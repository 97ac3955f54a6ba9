#pragma once
#include "IPMUnknown.h"

// A host command: made by CmdUtils, set through its data interfaces, then processed.
class HOSTSDK_API ICommand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xE48;
    virtual ClassID GetCommandClass() = 0;
};
