#pragma once
// Panels and their widgets.
#include "IPMUnknown.h"

// A panel: finds its widgets by widget ID.
class HOSTSDK_API IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0xE49;
    // The widget (uncounted), searched depth levels down, or null.
    virtual IPMUnknown* FindWidget(WidgetID widget, int32 depth) = 0;
};

// The host utility that finds the panel shown for a widget ID.
class HOSTSDK_API IPanelLookupUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = 0x682;
    // The panel (counted), or null when no such panel is shown.
    virtual IPanelControlData* QueryPanelByWidgetID(WidgetID panel) = 0;
};
