#pragma once
#include "IPMUnknown.h"
#include "UIHostIDs.h"

// A widget as shown on screen.
class HOSTSDK_API IControlView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kControlViewIID;
    virtual WidgetID GetWidgetID() = 0;
};

// The widgets of a panel or dialog. The views it gives are not counted.
class HOSTSDK_API IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kPanelControlDataIID;
    virtual int32 Length() = 0;
    virtual IControlView* GetWidget(int32 index) = 0;
    // Null when the panel has no widget with that ID.
    virtual IControlView* FindWidget(WidgetID widget) = 0;
};
