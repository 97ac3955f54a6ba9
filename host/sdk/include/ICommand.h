#pragma once
#include "IPMUnknown.h"
#include "PMString.h"
#include "StandInIDs.h"
#include "UIDList.h"

// A host command: made by CmdUtils, given the objects it works on and set through its data
// interfaces, then processed.
class HOSTSDK_API ICommand : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kCommandIID;
    virtual ClassID GetCommandClass() = 0;
    virtual void SetItemList(const UIDList& items) = 0;
    // The objects the command works on; a command that makes objects lists them here once
    // processed.
    virtual const UIDList& GetItemList() = 0;
};

// Commands processed as one unit, from its beginning to its end.
class HOSTSDK_API ICommandSequence : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kCommandSequenceIID;
    virtual PMString GetName() = 0;
};
