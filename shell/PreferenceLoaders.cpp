#include "PreferenceLoaders.h"

#include "ISession.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "common/ChangeBracket.h"
#include "common/Settings.h"
#include "shell/Preferences.h"

namespace {

InterfacePtr<IKAV5TOVPreferences> QueryPreferences() {
    ISession* session = GetExecutionContextSession();
    if (!session) return {};
    InterfacePtr<IPMUnknown> workspace(session->QueryWorkspace());
    return InterfacePtr<IKAV5TOVPreferences>(workspace, UseDefaultIID());
}

// Writes the default inside its own change bracket, when the object has a database. The default
// is written whatever the begin reports: a skipped one would put the later defaults, which
// append, in its slot.
void StoreDefault(IKAV5TOVPreferences* preferences, const char* value, int32 index) {
    IDataBase* db = GetDataBase(preferences);
    if (!db) return;
    ChangeBracket bracket(db);
    preferences->SetPreference(PMString(value, 0), index);
}

bool IsOn(const PMString& text) { return text == PMString("true", 0); }

}  // namespace

void LoadPreviewPreferences() {
    InterfacePtr<IKAV5TOVPreferences> preferences = QueryPreferences();
    if (!preferences) return;

    PMString resolution = preferences->GetPreference(kKAV5TOVResolutionPref);
    if (resolution.IsEmpty()) {
        PreviewResolution = 72.0;
        StoreDefault(preferences.get(), "72", kKAV5TOVResolutionPref);
    } else {
        PreviewResolution = resolution.GetAsDouble();
    }

    PMString embed = preferences->GetPreference(kKAV5TOVEmbedPreviewPref);
    if (embed.IsEmpty()) {
        EmbedPreviewFlag = 1;
        StoreDefault(preferences.get(), "true", kKAV5TOVEmbedPreviewPref);
    } else {
        EmbedPreviewFlag = IsOn(embed) ? 1 : 0;
    }

    // The PDF switch in memory is LoadPDFPreviewPreferences' to fill; only its default is
    // written here, so that an empty list gets it at its own index.
    if (preferences->GetPreference(kKAV5TOVIncludePDFPref).IsEmpty()) {
        StoreDefault(preferences.get(), "false", kKAV5TOVIncludePDFPref);
    }
}

void LoadPDFPreviewPreferences() {
    InterfacePtr<IKAV5TOVPreferences> preferences = QueryPreferences();
    if (!preferences) return;

    PMString resolution = preferences->GetPreference(kKAV5TOVResolutionPref);
    if (resolution.IsEmpty()) {
        PDFResolution = 72.0;
        StoreDefault(preferences.get(), "72", kKAV5TOVResolutionPref);
    } else {
        PDFResolution = resolution.GetAsDouble();
    }

    PMString pdf = preferences->GetPreference(kKAV5TOVIncludePDFPref);
    if (pdf.IsEmpty()) {
        IncludePDFFlag = 0;
        StoreDefault(preferences.get(), "false", kKAV5TOVIncludePDFPref);
    } else {
        IncludePDFFlag = IsOn(pdf) ? 1 : 0;
    }
}
