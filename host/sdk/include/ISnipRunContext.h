#pragma once
// What the snippet-runner panel hands a runner as its run context: the host context the snippet
// runs in, and what is selected there.
#include "ISession.h"
#include "StandInIDs.h"
#include "UIDList.h"

class HOSTSDK_API ISnipRunContext : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kSnipRunContextIID;
    // Uncounted.
    virtual IActiveContext* GetActiveContext() = 0;
};

// Answered when page items are selected.
class HOSTSDK_API ISelectedLayoutItems : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x17F;
    // The selected page items. With scope 1 the items themselves (this host's only scope), and
    // with filter 0 none left out (this host's only filter); other values give an empty list.
    virtual UIDList GetSelectedItems(const int32& scope, const int32& filter) = 0;
};

// Answered when text is selected.
class HOSTSDK_API ITextSelectionTarget : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x27E;
};

// Answered when a table is selected.
class HOSTSDK_API ITableSelectionTarget : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xB617;
};
