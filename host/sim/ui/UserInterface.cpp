/*
 * Wires the host's UI services onto the session's application object and the host's utilities
 * object, and on shutdown closes the dialogs and releases the action components.
 */
#include "ui/UserInterface.h"

#include "FaultInjection.h"
#include "Host.h"
#include "HostClasses.h"
#include "IApplication.h"
#include "ui/DocumentOperation.h"

namespace sim {
namespace {
class Application final : public HostImpl<IApplication> {
public:
    Application(Boss& boss, BossRef shortcutData, Boss& documentList)
        : HostImpl(boss), shortcutData_(std::move(shortcutData)), documentList_(documentList) {}
    IPMUnknown* QueryShortcutData() override {
        if (hostsdk::HostCallFails("IApplication::QueryShortcutData")) return nullptr;
        // Hands out the shortcut-data object that the constructor moved in here.
        return shortcutData_.Share();
    }
    IDocumentList* QueryDocumentList() override {
        if (hostsdk::HostCallFails("IApplication::QueryDocumentList")) return nullptr;
        return static_cast<IDocumentList*>(
            documentList_.QueryInterface(IDocumentList::kDefaultIID));
    }

private:
    BossRef shortcutData_;
    Boss& documentList_;
};
}  // namespace

UserInterface::UserInterface(Host& host, Boss& utilities) : actions_(host) {
    BossRef shortcutData(Boss::Create("shortcut data", kShortcutDataBoss));
    // The raw pointer stays valid while the Application implementation holds shortcutData, into
    // which the BossRef is moved next.
    shortcuts_ = &shortcutData->Add<ShortcutManager>(kShortcutManagerIID);
    Boss& application = host.GetSession().Application();
    application.Add<Application>(kApplicationIID, std::move(shortcutData),
                                 host.GetSession().DocumentList());
    dialogs_ = &application.Add<DialogManager>(kDialogMgrIID, host);
    utilities.Add<ShortcutUtils>(kShortcutUtilsIID);
    utilities.Add<DocumentOperationUtils>(kDocumentOperationUtilsIID, host);
}

UserInterface::~UserInterface() { Shutdown(); }

void UserInterface::Shutdown() {
    // Dialogs are cancelled before the action components go. Running Shutdown again, as the
    // destructor does, finds both lists empty.
    dialogs_->CloseAll();
    actions_.Clear();
}

}  // namespace sim
