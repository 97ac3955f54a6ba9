#pragma once
#include "CPMUnknown.h"
#include "HostIDs.h"

class IActiveContext;

// Fills a dialog's widgets when it opens and takes them back when the user confirms.
class HOSTSDK_API IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDialogControllerIID;
    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // 0 when every field is valid, else the widget to fix.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    virtual void ApplyDialogFields(IActiveContext* context, WidgetID widget) = 0;
};

class HOSTSDK_API CDialogController : public CPMUnknown<IDialogController> {
public:
    explicit CDialogController(IPMUnknown* boss) : CPMUnknown(boss) {}
    virtual ~CDialogController() = default;
    void InitializeDialogFields(IActiveContext*) override {}
    WidgetID ValidateDialogFields(IActiveContext*) override { return 0; }
};
