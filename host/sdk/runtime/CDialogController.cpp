/*
 * Implements CDialogController's widget accessors over the dialog's panel. Each accessor first
 * checks for an injected host-call failure, then finds the widget's data interface through
 * QueryWidgetData and reads or writes it. On a failure or a missing widget it falls back to doing
 * nothing, an empty string or kUnselected. The field initialisation and validation hooks only
 * check for the injected failure, and validation reports widget 0.
 */
#include "IDialogController.h"

#include "FaultInjection.h"
#include "IPanelControlData.h"
#include "InterfacePtr.h"

namespace {
template <class Data>
InterfacePtr<Data> QueryWidgetData(IPMUnknown* dialog, WidgetID widget, IPanelControlData* panel) {
    // own holds the panel queried from the dialog until FindWidget has run; a panel passed in by
    // the caller is used as it stands, without a counted reference.
    InterfacePtr<IPanelControlData> own;
    if (!panel) {
        own = InterfacePtr<IPanelControlData>(dialog, UseDefaultIID());
        panel = own.get();
    }
    if (!panel) return {};
    return InterfacePtr<Data>(panel->FindWidget(widget, 1), UseDefaultIID());
}
}  // namespace

void CDialogController::InitializeDialogFields(IActiveContext*) {
    hostsdk::HostCallFails("CDialogController::InitializeDialogFields");
}

WidgetID CDialogController::ValidateDialogFields(IActiveContext*) {
    hostsdk::HostCallFails("CDialogController::ValidateDialogFields");
    return 0;
}

void CDialogController::SetTextControlData(WidgetID widget, const PMString& text,
                                           IPanelControlData* panel, bool16 invalidate,
                                           bool16 notify) {
    if (hostsdk::HostCallFails("CDialogController::SetTextControlData")) return;
    auto data = QueryWidgetData<ITextControlData>(Boss(), widget, panel);
    // notify is passed for both of SetString's notification arguments.
    if (data) data->SetString(text, invalidate, notify, notify);
}

PMString CDialogController::GetTextControlData(WidgetID widget, IPanelControlData* panel) {
    if (hostsdk::HostCallFails("CDialogController::GetTextControlData")) return PMString();
    auto data = QueryWidgetData<ITextControlData>(Boss(), widget, panel);
    return data ? data->GetString() : PMString();
}

void CDialogController::SetTriStateControlData(WidgetID widget, int16 selected,
                                               IPanelControlData* panel, bool16 invalidate,
                                               bool16 notify) {
    if (hostsdk::HostCallFails("CDialogController::SetTriStateControlData")) return;
    auto data = QueryWidgetData<ITriStateControlData>(Boss(), widget, panel);
    if (!data) return;
    // Any nonzero selected means kSelected, so 2 selects the box as 1 does; only 0 clears it.
    data->SetState(selected ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected,
                   invalidate, notify);
}

ITriStateControlData::TriState CDialogController::GetTriStateControlData(WidgetID widget,
                                                                         IPanelControlData* panel) {
    if (hostsdk::HostCallFails("CDialogController::GetTriStateControlData")) {
        return ITriStateControlData::kUnselected;
    }
    auto data = QueryWidgetData<ITriStateControlData>(Boss(), widget, panel);
    return data ? data->GetState() : ITriStateControlData::kUnselected;
}
