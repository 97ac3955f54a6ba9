#pragma once
#include "IDialogController.h"

// Fills the settings dialog from the preferences and stores what the user confirms.
class KAV5TOVDialogController final : public CDialogController {
public:
    explicit KAV5TOVDialogController(IPMUnknown* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    // The resolution text is not checked: whatever is typed is stored.
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, WidgetID widget) override;
};
