#pragma once
// Interface 0x11c on the application: makes dialogs from the plug-in's 'VIEW' resources and keeps
// them until the host stops.
#include <functional>
#include <memory>
#include <vector>

#include "IDialogMgr.h"
#include "ui/Dialog.h"

namespace sim {

class Host;

struct DialogRequest {
    RsrcSpec resource;
    IDialog::DialogType type;
    bool16 initialize;
    bool16 visible;
    bool16 nested;
};

class DialogManager final : public HostImpl<IDialogMgr> {
public:
    DialogManager(Boss& boss, Host& host) : HostImpl(boss), host_(host) {}

    IDialog* CreateNewDialog(const RsrcSpec& resource, const IDialog::DialogType& type,
                             bool16 initialize, bool16 visible, bool16 nested) override;

    const std::vector<DialogRequest>& Requests() const { return requests_; }
    const std::vector<std::unique_ptr<Dialog>>& Dialogs() const { return dialogs_; }
    // The newest dialog that is open, or null.
    Dialog* FrontDialog() const;
    // Cancels the open dialogs and lets go of every dialog.
    void CloseAll();

private:
    Host& host_;
    std::vector<DialogRequest> requests_;
    std::vector<std::unique_ptr<Dialog>> dialogs_;
};

}  // namespace sim
