/*
 * Reads and replaces a widget's text; GetString returns a PMString by value, so the caller owns
 * its result.
 */
#pragma once
#include "IPMUnknown.h"
#include "PMString.h"

// The text a widget shows.
class HOSTSDK_API ITextControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x603;
    virtual void SetString(const PMString& text, bool16 invalidate, bool16 notify,
                           bool16 notifyOfChange) = 0;
    virtual PMString GetString() = 0;
};
