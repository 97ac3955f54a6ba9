/*
 * Implements the plug-in's action component. UpdateActionStates enables the preview-free action
 * only for an enabled context document and makes sure the action has a shortcut; DoAction routes
 * each action ID to the about box, the settings dialog or a document save run with SkipPreviewFlag
 * raised. Each helper queries host interfaces through InterfacePtr and returns quietly when a
 * session, application, interface or document is missing. The last three functions are the create,
 * destroy and size hooks the host is given for this implementation.
 */
#include "ActionComponent.h"

#include "CAlert.h"
#include "IApplication.h"
#include "IDialogMgr.h"
#include "IDocument.h"
#include "IDocumentOperationUtils.h"
#include "ISession.h"
#include "IShortcutManager.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "common/Settings.h"
#include "shell/KAV5TOVID.h"
#include "shell/PlugInFactories.h"

namespace {

// A null context yields an empty pointer, which callers treat as no document.
InterfacePtr<IDocument> QueryContextDocument(IActiveContext* context) {
    if (!context) return {};
    return InterfacePtr<IDocument>(context->GetContextDocument(), UseDefaultIID());
}

template <class Utility>
InterfacePtr<Utility> QueryUtility() {
    // The static_cast assumes that the object returned for Utility::kDefaultIID implements
    // Utility.
    return InterfacePtr<Utility>(
        static_cast<Utility*>(UtilsBoss::QueryUtils(Utility::kDefaultIID)));
}

// Keeps the preview engine from building records while the host operation runs, and lowers
// the flag however the operation ends.
class SkipPreviewScope {
public:
    SkipPreviewScope() { SkipPreviewFlag = 1; }
    ~SkipPreviewScope() { SkipPreviewFlag = 0; }
    SkipPreviewScope(const SkipPreviewScope&) = delete;
    SkipPreviewScope& operator=(const SkipPreviewScope&) = delete;
};

// The scope is opened only after a document is found, so the flag is raised only while a save can
// actually run and is lowered when the function returns.
void RunPreviewFreeOperation(IActiveContext* context) {
    InterfacePtr<IDocument> document = QueryContextDocument(context);
    if (!document) return;
    SkipPreviewScope skipPreview;
    auto operations = QueryUtility<IDocumentOperationUtils>();
    if (operations) operations->SaveDocument(document.get());
}

}  // namespace

void KAV5TOVActionComponent::UpdateActionStates(IActiveContext* context, IActionStateList* states) {
    bool16 enabled = 0;
    // Without a document the action stays disabled; IsEnabled is reduced to 0 or 1.
    if (InterfacePtr<IDocument> document = QueryContextDocument(context)) {
        enabled = document->IsEnabled() != 0 ? 1 : 0;
    }
    if (states) {
        // Only the first entry with the preview-free action ID is updated; the loop stops there.
        for (int32 i = 0; i < states->Length(); ++i) {
            if (states->GetNthAction(i) == kKAV5TOVSkipPreviewActionID) {
                states->SetNthActionEnabled(i, enabled);
                break;
            }
        }
    }
    // Runs on every state update, even when states is null; it returns early once the shortcut is
    // already defined.
    EnsurePreviewShortcut();
}

void KAV5TOVActionComponent::DoAction(IActiveContext* context, ActionID action) {
    // Action IDs other than the three listed are ignored.
    switch (action) {
        case kKAV5TOVAboutActionID:
            ShowAboutBox();
            break;
        case kKAV5TOVSettingsActionID:
            OpenPreviewSettingsDialog();
            break;
        case kKAV5TOVSkipPreviewActionID:
            RunPreviewFreeOperation(context);
            break;
        default:
            break;
    }
}

void ShowAboutBox() {
    CAlert::ModalAlert(PMString("0x193000kKAV5TOVAboutBoxStringKey", 0), PMString("OK", 0),
                       kNullString, kNullString, 1, 1);
}

void OpenPreviewSettingsDialog() {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IPMUnknown> application(session->QueryApplication());
    InterfacePtr<IDialogMgr> dialogs(application, UseDefaultIID());
    if (!dialogs) return;
    // The dialog resource is found by the current locale, this plug-in's ID and
    // kKAV5TOVSettingsDialogRsrcID.
    const RsrcSpec resource{MLocaleSetting::GetLocale(), kKAV5TOVPluginID, kViewRsrcType,
                            kKAV5TOVSettingsDialogRsrcID, 1};
    const IDialog::DialogType type = IDialog::kMovableModal;
    // The dialog manager keeps the dialog; it is not ours to release.
    IDialog* dialog = dialogs->CreateNewDialog(resource, type, 1, 1, 0);
    if (dialog) dialog->Open(nullptr, 1);
}

void EnsurePreviewShortcut() {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IPMUnknown> applicationObject(session->QueryApplication());
    InterfacePtr<IApplication> application(applicationObject, UseDefaultIID());
    if (!application) return;
    InterfacePtr<IPMUnknown> shortcutData(application->QueryShortcutData());
    InterfacePtr<IShortcutManager> shortcuts(shortcutData, UseDefaultIID());
    if (!shortcuts) return;
    if (shortcuts->IsShortcutDefined(kKAV5TOVSkipPreviewActionID)) return;

    // SetTranslatable(0) marks the shortcut text as not to be translated before it is parsed.
    PMString text("Cmd+Shift+7", 0);
    text.SetTranslatable(0);
    VirtualKey key{0, 0};
    int16 modifiers = 0;
    uint8 parsed = 0;
    {
        auto parser = QueryUtility<IShortcutUtils>();
        if (!parser) return;
        // key and modifiers start at zero and hold whatever the parser leaves in them; parsed is
        // not read afterwards.
        parser->ParseShortcutString(text, key, modifiers, parsed);
    }
    // The shortcut is added in the DefaultContext context.
    shortcuts->AddShortcut(kKAV5TOVSkipPreviewActionID, PMString("DefaultContext", 0), key,
                           modifiers);
}

IPMUnknown* CreateKAV5TOVActionComponent(IPMUnknown* boss) {
    return new KAV5TOVActionComponent(boss);
}
void DestroyKAV5TOVActionComponent(IPMUnknown* implementation) {
    // The host passes the IPMUnknown part of the object, so the pointer is first cast to
    // IActionComponent and then down to the full class before delete.
    delete static_cast<KAV5TOVActionComponent*>(static_cast<IActionComponent*>(implementation));
}
uint32 SizeOfKAV5TOVActionComponent() { return sizeof(KAV5TOVActionComponent); }
