#pragma once
#include "IActionComponent.h"

// The plug-in's three actions: about box, settings dialog, preview-free document operation.
class KAV5TOVActionComponent final : public CActionComponent {
public:
    explicit KAV5TOVActionComponent(IPMUnknown* boss) : CActionComponent(boss) {}
    // Enables the preview-free action only with a document that allows it.
    void UpdateActionStates(IActiveContext* context, IActionStateList* states) override;
    void DoAction(IActiveContext* context, ActionID action) override;
};

void ShowAboutBox();
void OpenPreviewSettingsDialog();
// Gives the preview-free action its shortcut when it has none.
void EnsurePreviewShortcut();
