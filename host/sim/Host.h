#pragma once
// The stand-in host application: loads the plug-in, keeps its session and its saved
// preferences, and delivers document signals to the plug-in's responders.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Alerts.h"
#include "MLocaleSetting.h"
#include "PlugInClasses.h"
#include "PlugInModule.h"
#include "PlugInResources.h"
#include "PreferencesFile.h"
#include "Session.h"
#include "Utilities.h"
#include "WaitCursor.h"
#include "commands/Commands.h"
#include "render/PageSnapshots.h"
#include "snippets/SnipRunParameters.h"
#include "snippets/SnippetRunnerPanel.h"
#include "ui/UserInterface.h"

namespace sim {

struct HostOptions {
    std::string preferencesPath;  // empty: nothing is read or saved
};

struct ServiceProviderInfo {
    ClassID classID;
    PMString name;
    std::vector<ServiceID> services;
};

class Host {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads the module, reads its resources and lets it register its implementations.
    bool LoadPlugIn(const std::string& modulePath, std::string& error);
    // The same for a plug-in already in the process (its code linked in).
    bool InstallPlugIn(IPlugIn* plugIn, const std::string& resourceFolder, std::string& error);
    // Makes the workspace with the plug-in's add-ins, reads the saved preferences and makes the
    // plug-in's service providers.
    PreferencesFileResult Start();
    // Saves the preferences and lets go of every plug-in object.
    PreferencesFileResult Stop();

    // Hands the signal to every responder of the service; what a responder throws passes on.
    // Every change bracket a responder began must be closed when it returns: a signal that
    // leaves one open is an error (std::logic_error).
    void DeliverSignal(ServiceID service, const UIDRef& document = UIDRef(),
                       const IDFile& file = IDFile());

    Session& GetSession() { return *session_; }
    IPlugIn* PlugIn() const { return plugIn_; }
    const PlugInResources& Resources() const { return *resources_; }
    const PlugInClasses& Classes() const { return *classes_; }
    const std::vector<ServiceProviderInfo>& ServiceProviders() const { return providerInfo_; }
    WaitCursor& Cursor() { return cursor_; }
    Alerts& ShownAlerts() { return alerts_; }
    UserInterface& UI() { return *ui_; }
    bool PreferencesDirty() const { return preferencesDirty_; }
    PageSnapshots& Snapshots() { return *snapshots_; }
    // The time spent in page snapshot and PDF exports since the host was made.
    RenderingClock& Rendering() { return rendering_; }
    Commands& HostCommands() { return commands_; }
    SnippetRunnerPanel& SnipRunPanel() { return snipRunPanel_; }
    SnipRunParameters& SnipRunQuestions() { return snipRunParameters_; }
    // The locale the user interface runs in; English in the left-to-right edition to begin with.
    PMLocaleId Locale() const { return locale_; }
    void SetLocale(PMLocaleId locale) { locale_ = locale; }

private:
    void InstallHooks();
    // The brackets the calling thread holds open, on the application's database and on every
    // open document's.
    using OpenBrackets = std::map<const DataBase*, int32>;
    OpenBrackets OpenChangesOnThisThread() const;
    void CheckChangeBrackets(const OpenBrackets& openBefore) const;
    // The message as the user reads it: a translatable string key becomes its text.
    std::string TranslatedText(const PMString& message) const;

    HostOptions options_;
    std::unique_ptr<PlugInModule> module_;  // unloaded last, after every object it made
    IPlugIn* plugIn_ = nullptr;
    std::optional<PlugInResources> resources_;
    RenderingClock rendering_;  // outlives the snapshots and export providers that add to it
    std::unique_ptr<Session> session_;
    std::unique_ptr<PageSnapshots> snapshots_;
    std::unique_ptr<UserInterface> ui_;
    std::unique_ptr<PlugInClasses> classes_;
    std::vector<BossRef> providers_;
    std::vector<ServiceProviderInfo> providerInfo_;
    WaitCursor cursor_;
    Alerts alerts_;
    Commands commands_{*session_};
    SnippetRunnerPanel snipRunPanel_;
    SnipRunParameters snipRunParameters_;
    PMLocaleId locale_ = 0x0101;
    bool started_ = false;
    bool preferencesRefused_ = false;  // the file is left as it was: never written over
    bool preferencesDirty_ = false;
};

}  // namespace sim
