#pragma once
// Panels and dialogs, and the widgets on them.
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
    // The widget, searched depth levels down, or null.
    virtual IControlView* FindWidget(WidgetID widget, int32 depth) = 0;
};

// The host utility that finds the panel shown for a widget ID.
class HOSTSDK_API IPanelLookupUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x682;
    // The panel (counted), or null when no such panel is shown.
    virtual IPanelControlData* QueryPanelByWidgetID(WidgetID panel) = 0;
};
