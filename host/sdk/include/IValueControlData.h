#pragma once
#include "IPMUnknown.h"

// A widget's numeric value, with the two values the widget offers for it.
class HOSTSDK_API IValueControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x60e;
    virtual void SetValue(int32 value, bool16 invalidate, bool16 notify) = 0;
    virtual int32 GetFirstValue() = 0;
    virtual int32 GetSecondValue() = 0;
};
