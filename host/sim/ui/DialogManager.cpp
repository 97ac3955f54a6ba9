/*
 * Records each dialog request, then makes a new Dialog from the plug-in's declaration whose type
 * and ID match, and keeps every Dialog until CloseAll.
 */
#include "ui/DialogManager.h"

#include "FaultInjection.h"
#include "Host.h"

namespace sim {

IDialog* DialogManager::CreateNewDialog(const RsrcSpec& resource, const IDialog::DialogType& type,
                                        bool16 initialize, bool16 visible, bool16 nested) {
    if (hostsdk::HostCallFails("IDialogMgr::CreateNewDialog")) return nullptr;
    requests_.push_back(DialogRequest{resource, type, initialize, visible, nested});
    // The request is recorded even when no dialog results: with no plug-in, a resource of another
    // plug-in or no matching declaration, the result is null.
    if (!host_.PlugIn() || resource.plugin != host_.Resources().pluginID) return nullptr;
    for (const DialogDeclaration& declaration : host_.Resources().ui.dialogs) {
        if (declaration.type != resource.type || declaration.id != resource.id) continue;
        dialogs_.push_back(
            std::make_unique<Dialog>(declaration, host_.Classes(), &host_.GetSession().Context()));
        // The dialog is not opened here, and repeated requests for one resource each make a
        // separate Dialog.
        return dialogs_.back()->DialogBoss().Find<IDialog>();
    }
    return nullptr;
}

Dialog* DialogManager::FrontDialog() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if ((*it)->IsOpen()) return it->get();
    }
    return nullptr;
}

void DialogManager::CloseAll() {
    for (auto& dialog : dialogs_) dialog->Cancel();
    dialogs_.clear();
}

}  // namespace sim
