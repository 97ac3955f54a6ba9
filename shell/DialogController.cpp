/*
 * Runs the settings dialog. InitializeDialogFields reloads both preference sets into the shared
 * globals and shows them in the controls. ApplyDialogFields reads the controls back, updates the
 * globals, and writes the resolution and two flags to the workspace preferences while one change
 * bracket is open. ValidateDialogFields defers entirely to the base class.
 */
#include "DialogController.h"

#include "ISession.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "common/ChangeBracket.h"
#include "common/Settings.h"
#include "shell/KAV5TOVID.h"
#include "shell/PlugInFactories.h"
#include "shell/PreferenceLoaders.h"
#include "shell/Preferences.h"

namespace {
// Only 1 gives "true"; every other value gives "false".
PMString FlagText(int16 flag) { return PMString(flag == 1 ? "true" : "false", 0); }
}  // namespace

void KAV5TOVDialogController::InitializeDialogFields(IActiveContext* context) {
    CDialogController::InitializeDialogFields(context);
    // The preferences are loaded before the controls are set, so the dialog shows stored values
    // rather than whatever the globals last held.
    LoadPreviewPreferences();
    LoadPDFPreviewPreferences();

    PMString resolution;
    resolution.AppendNumber(PreviewResolution, -1, false, false);
    resolution.SetTranslatable(false);
    SetTextControlData(kKAV5TOVResolutionWidgetID, resolution, nullptr, 1, 1);
    SetTriStateControlData(kKAV5TOVEmbedPreviewWidgetID, EmbedPreviewFlag, nullptr, 1, 1);
    SetTriStateControlData(kKAV5TOVIncludePDFWidgetID, IncludePDFFlag, nullptr, 1, 1);
    SetTriStateControlData(kKAV5TOVIncludeTextWidgetID, IncludeTextFlag, nullptr, 1, 1);
}

WidgetID KAV5TOVDialogController::ValidateDialogFields(IActiveContext* context) {
    return CDialogController::ValidateDialogFields(context);
}

void KAV5TOVDialogController::ApplyDialogFields(IActiveContext*, WidgetID) {
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IPMUnknown> workspace(session->QueryWorkspace());
    InterfacePtr<IKAV5TOVPreferences> preferences(workspace, UseDefaultIID());
    if (!preferences) return;
    IDataBase* db = GetDataBase(preferences.get());
    if (!db) return;
    // The bracket lives until the function returns, so all three SetPreference calls below are
    // made while it is open.
    ChangeBracket bracket(db);

    const PMString resolution = GetTextControlData(kKAV5TOVResolutionWidgetID, nullptr);
    const auto embed = GetTriStateControlData(kKAV5TOVEmbedPreviewWidgetID, nullptr);
    const auto includePDF = GetTriStateControlData(kKAV5TOVIncludePDFWidgetID, nullptr);
    const auto includeText = GetTriStateControlData(kKAV5TOVIncludeTextWidgetID, nullptr);

    // Unlike the other two flags, any state other than unselected counts here, so a mixed state
    // turns the flag on. Only the global changes; no preference is written for it.
    IncludeTextFlag = includeText != ITriStateControlData::kUnselected ? 1 : 0;
    // Both resolutions take the same typed number; for example, typing 150 sets PreviewResolution
    // and PDFResolution to 150.
    PreviewResolution = resolution.GetAsDouble();
    PDFResolution = resolution.GetAsDouble();
    EmbedPreviewFlag = embed == ITriStateControlData::kSelected ? 1 : 0;
    IncludePDFFlag = includePDF == ITriStateControlData::kSelected ? 1 : 0;

    // The resolution is stored as the typed text, not as the parsed number.
    preferences->SetPreference(resolution, kKAV5TOVResolutionPref);
    preferences->SetPreference(FlagText(EmbedPreviewFlag), kKAV5TOVEmbedPreviewPref);
    preferences->SetPreference(FlagText(IncludePDFFlag), kKAV5TOVIncludePDFPref);
}

IPMUnknown* CreateKAV5TOVDialogController(IPMUnknown* boss) {
    return new KAV5TOVDialogController(boss);
}
void DestroyKAV5TOVDialogController(IPMUnknown* implementation) {
    // The host passes the IPMUnknown part of the object, so the pointer is cast through
    // IDialogController before delete.
    delete static_cast<KAV5TOVDialogController*>(static_cast<IDialogController*>(implementation));
}
uint32 SizeOfKAV5TOVDialogController() { return sizeof(KAV5TOVDialogController); }
