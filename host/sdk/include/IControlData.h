#pragma once
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIHostIDs.h"

// The text of a text widget. invalidate redraws the widget; notify tells its observers.
class HOSTSDK_API ITextControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x603;
    virtual void SetString(const PMString& text, bool16 invalidate, bool16 notify,
                           bool16 notifyOfChange) = 0;
    virtual PMString GetString() = 0;
};

// The state of a check box that may also show a mixed state.
class HOSTSDK_API ITriStateControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kTriStateControlDataIID;
    enum TriState : int16 { kUnselected = 0, kMixed = 1, kSelected = 2 };
    virtual void SetState(TriState state, bool16 invalidate, bool16 notify) = 0;
    virtual TriState GetState() = 0;
};
