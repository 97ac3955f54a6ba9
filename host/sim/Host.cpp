/*
 * Runs the simulated host around one plug-in: it installs process-wide hooks that route the
 * plug-in's host calls back into this object, and loads the plug-in and its resources. Start then
 * builds the workspace, preferences and service providers, and Stop tears them down. DeliverSignal
 * hands signals to responders and compares each database's open change brackets on the calling
 * thread before and after. Loading or installing must precede Start.
 */
#include "Host.h"

#include <stdexcept>

#include "AlertHooks.h"
#include "CommandHooks.h"
#include "HostClasses.h"
#include "HostHooks.h"
#include "IK2ServiceProvider.h"
#include "IPanelControlData.h"
#include "IResponder.h"
#include "ISnipRunParameterUtilities.h"
#include "SignalData.h"
#include "SnapshotHooks.h"
#include "render/ExportProviders.h"

namespace sim {

// Members start in declaration order, so rendering_ exists before snapshots_, and session_ before
// ui_ and commands_.
Host::Host(HostOptions options)
    : options_(std::move(options)),
      session_(std::make_unique<Session>()),
      snapshots_(std::make_unique<PageSnapshots>(*session_, rendering_)),
      ui_(std::make_unique<UserInterface>(*this, session_->Utils().UtilityBoss())) {
    Utilities& utilities = session_->Utils();
    // The snippet panel's lookup and the parameter questions are served as session utilities under
    // their default interface IDs.
    utilities.AddBoss(IPanelLookupUtils::kDefaultIID, snipRunPanel_.LookupUtility());
    utilities.AddBoss(ISnipRunParameterUtilities::kDefaultIID, snipRunParameters_.Utility());
    InstallHooks();
}

Host::~Host() {
    // Stopping first saves the preferences and drops every provider before the plug-in is
    // terminated.
    if (started_) Stop();
    if (PlugIn()) PlugIn()->Terminate();
    ui_.reset();
    classes_.reset();
    session_.reset();
    // The global hooks hold lambdas that capture this; clearing them keeps later calls from
    // reaching a destroyed host.
    hostsdk::SetHostHooks({});
    hostsdk::SetAlertHandler({});
    hostsdk::SetSnapshotFactory({});
    hostsdk::SetCommandHooks({});
}

void Host::InstallHooks() {
    hostsdk::HostHooks hooks;
    hooks.queryUtils = [this](PMIID interfaceID) { return session_->Utils().Query(interfaceID); };
    hooks.preDirty = [this](IPMUnknown*, ImplementationID) { preferencesDirty_ = true; };
    hooks.beginWaitCursor = [this] {
        ++cursor_.holders;
        ++cursor_.timesShown;
    };
    hooks.endWaitCursor = [this] { --cursor_.holders; };
    // Captures the host, so SetLocale changes what later calls see.
    hooks.locale = [this] { return locale_; };
    hostsdk::SetHostHooks(std::move(hooks));
    hostsdk::SetSnapshotFactory(snapshots_->Factory());
    hostsdk::SetCommandHooks(
        {[this](ClassID commandClass) { return commands_.Create(commandClass); },
         [this](ICommand* command) { return commands_.Process(command); }});
    hostsdk::SetAlertHandler(
        [this](const PMString& message) { alerts_.shown.push_back(TranslatedText(message)); });
}

std::string Host::TranslatedText(const PMString& message) const {
    std::string text = message.GetUTF8String();
    // Only a translatable message is looked up, and only once resources are loaded; its UTF-8 text
    // is the key, and an unknown key is shown unchanged.
    if (!message.IsTranslatable() || !resources_) return text;
    auto it = resources_->ui.strings.find(text);
    return it == resources_->ui.strings.end() ? text : it->second;
}

bool Host::LoadPlugIn(const std::string& modulePath, std::string& error) {
    module_ = PlugInModule::Load(modulePath, error);
    if (!module_) return false;
    if (InstallPlugIn(module_->PlugIn(), module_->PlugIn()->GetResourceFile().GetPath(), error)) {
        return true;
    }
    // InstallPlugIn fails only before plugIn_ is set, so unloading the module here leaves no
    // pointer into it.
    module_.reset();
    return false;
}

bool Host::InstallPlugIn(IPlugIn* plugIn, const std::string& resourceFolder, std::string& error) {
    try {
        resources_ = LoadPlugInResources(resourceFolder);
    } catch (const std::exception& e) {
        error = std::string("cannot read the plug-in's resources: ") + e.what();
        return false;
    }
    plugIn_ = plugIn;
    // The ID from the resources is set before the plug-in installs its factories under that same
    // ID; classes_ is made last and is what Start checks for.
    plugIn_->SetPluginID(resources_->pluginID);
    plugIn_->InstallFactories(resources_->pluginID);
    classes_ = std::make_unique<PlugInClasses>(*resources_, session_->Registrations());
    return true;
}

PreferencesFileResult Host::Start() {
    if (!classes_) throw std::logic_error("no plug-in is loaded");
    PreferencesFileResult result;
    DataBase& appDataBase = session_->ApplicationDataBase();
    Boss& workspace = appDataBase.NewObject("workspace", kWorkspaceBoss);
    appDataBase.SetRoot(workspace.GetUID());
    classes_->AddInTo(workspace);
    session_->SetWorkspace(&workspace);
    if (!options_.preferencesPath.empty()) {
        result =
            ReadPreferencesFile(options_.preferencesPath, workspace, session_->Registrations());
        // A refused file is remembered so that Stop never writes over it.
        preferencesRefused_ = result.refused;
    }
    started_ = true;
    session_->Services().AddProvider(kPDFExportProviderService,
                                     MakePDFExportProvider(*session_, rendering_));
    // Each class that declares IK2ServiceProvider gets one provider boss, kept alive in providers_
    // and registered under every service ID it reports, whether one or many.
    for (const ClassDeclaration& declaration : resources_->classes) {
        bool provides = false;
        for (const auto& entry : declaration.interfaces) {
            provides = provides || entry.interfaceID == kServiceProviderIID;
        }
        if (!provides) continue;
        BossRef provider(classes_->Create(declaration.id));
        auto* serviceProvider = provider->Find<IK2ServiceProvider>();
        ServiceProviderInfo info{declaration.id, PMString(), {}};
        serviceProvider->GetName(info.name);
        if (serviceProvider->HasMultipleIDs()) {
            serviceProvider->GetServiceIDs(info.services);
        } else {
            info.services.push_back(serviceProvider->GetServiceID());
        }
        for (ServiceID service : info.services) session_->Services().AddProvider(service, provider);
        providerInfo_.push_back(std::move(info));
        providers_.push_back(std::move(provider));
    }
    return result;
}

PreferencesFileResult Host::Stop() {
    PreferencesFileResult result;
    if (!started_) return result;
    // Cleared first, so a second Stop, or the destructor after an explicit Stop, returns an empty
    // result at once.
    started_ = false;
    Boss* workspace = session_->Workspace();
    if (workspace && !options_.preferencesPath.empty() && !preferencesRefused_) {
        result =
            WritePreferencesFile(options_.preferencesPath, *workspace, session_->Registrations());
    }
    ui_->Shutdown();
    // The service table is emptied before the providers themselves are released.
    session_->Services().Clear();
    providers_.clear();
    providerInfo_.clear();
    if (workspace) {
        // The workspace is taken from the session before the database forgets its UID.
        session_->SetWorkspace(nullptr);
        session_->ApplicationDataBase().Delete(workspace->GetUID());
    }
    return result;
}

void Host::DeliverSignal(ServiceID service, const UIDRef& document, const IDFile& file) {
    BossRef signal(MakeDocumentSignal(service, document, file));
    // A copy: a responder may not change the list it is called from.
    std::vector<BossRef> responders = session_->Services().Providers(service);
    // Taken before any responder runs; a responder that throws skips the bracket check.
    const OpenBrackets openBefore = OpenChangesOnThisThread();
    for (const BossRef& provider : responders) {
        if (auto* responder = provider->Find<IResponder>()) {
            responder->Respond(signal->Find<ISignalMgr>());
        }
    }
    CheckChangeBrackets(openBefore);
}

// Keyed by database address; the application database is always present, and each open document
// adds its own.
Host::OpenBrackets Host::OpenChangesOnThisThread() const {
    OpenBrackets open;
    open[&session_->ApplicationDataBase()] =
        session_->ApplicationDataBase().OpenChangesOnThisThread();
    for (const auto& document : session_->Documents()) {
        const DataBase& db = document->GetDataBase();
        open[&db] = db.OpenChangesOnThisThread();
    }
    return open;
}

void Host::CheckChangeBrackets(const OpenBrackets& openBefore) const {
    // The responders work on the delivering thread, so what this signal left open is what this
    // thread holds beyond what it held before; signals on other threads may be inside their own
    // brackets right now.
    for (const auto& [db, open] : OpenChangesOnThisThread()) {
        const auto before = openBefore.find(db);
        // A database absent before counts from zero, so one opened during the signal with a
        // bracket still open gives left = 1 and throws. A database no longer listed is not
        // checked, and the first mismatch found ends the check.
        const int32 left = open - (before == openBefore.end() ? 0 : before->second);
        if (left > 0) {
            throw std::logic_error("a signal left " + std::to_string(left) +
                                   " change bracket(s) open on database " + db->Name());
        }
        if (left < 0) {
            throw std::logic_error("a signal closed " + std::to_string(-left) +
                                   " change bracket(s) it did not open on database " + db->Name());
        }
    }
}

}  // namespace sim
