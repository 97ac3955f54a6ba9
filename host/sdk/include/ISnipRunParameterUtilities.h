#pragma once
// The snippet-runner panel's questions to the user.
#include "IPMUnknown.h"
#include "K2Vector.h"
#include "PMString.h"

inline constexpr WidgetID kSnipRunPanelWidgetID = 0x5D500;
inline constexpr WidgetID kSnipRunLogTextWidgetID = 0x5D506;
inline constexpr WidgetID kSnipRunLogScrollWidgetID = 0x5D507;

class HOSTSDK_API ISnipRunParameterUtilities : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x5D506;
    // The chosen index, from 0 in list order.
    virtual int32 GetChoice(const PMString& prompt, const K2Vector<PMString>& choices,
                            int32 defaultIndex) = 0;
    virtual int32 GetInt(const PMString& prompt, int32 defaultValue, int32 lowest,
                         int32 highest) = 0;
    // Non-zero when the user cancelled the last question.
    virtual bool16 WasDialogCancelled() = 0;
};
