#pragma once
#include "IDialogController.h"

// Fills the settings dialog from the preferences and stores what the user confirms.
class KAV5TOVDialogController final : public CDialogController {
public:
    explicit KAV5TOVDialogController(IPMUnknown* boss) : CDialogController(boss) {}
    void ApplyDialogFields(IActiveContext* context, WidgetID widget) override;
};
