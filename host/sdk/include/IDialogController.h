#pragma once
#include "CPMUnknown.h"
#include "HostIDs.h"
#include "IControlData.h"
#include "PMString.h"

class IActiveContext;
class IPanelControlData;

// Fills a dialog's widgets when it opens and takes them back when the user confirms.
class HOSTSDK_API IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDialogControllerIID;
    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // 0 when every field is valid, else the widget to fix; the dialog stays open then.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    // The widget is the one that confirmed the dialog.
    virtual void ApplyDialogFields(IActiveContext* context, WidgetID widget) = 0;
};

// The controller base: reaches the widgets of the dialog's panel (the panel argument, or the
// dialog's own when it is null). A widget the panel lacks is left alone and reads empty.
class HOSTSDK_API CDialogController : public CPMUnknown<IDialogController> {
public:
    explicit CDialogController(IPMUnknown* boss) : CPMUnknown(boss) {}
    virtual ~CDialogController() = default;

    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;

    void SetTextControlData(WidgetID widget, const PMString& text,
                            IPanelControlData* panel = nullptr, bool16 invalidate = 1,
                            bool16 notify = 1);
    PMString GetTextControlData(WidgetID widget, IPanelControlData* panel = nullptr);
    // Any non-zero state selects the box; 0 clears it.
    void SetTriStateControlData(WidgetID widget, int16 selected, IPanelControlData* panel = nullptr,
                                bool16 invalidate = 1, bool16 notify = 1);
    ITriStateControlData::TriState GetTriStateControlData(WidgetID widget,
                                                          IPanelControlData* panel = nullptr);
};
