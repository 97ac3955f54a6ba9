#pragma once
// The host's user interface: the application's dialog manager and keyboard shortcuts, the
// plug-in's actions, and the utilities plug-ins reach them through.
#include "Boss.h"
#include "ui/Actions.h"
#include "ui/DialogManager.h"
#include "ui/Shortcuts.h"

namespace sim {

class Host;

class UserInterface {
public:
    // Adds the interfaces to the application and the utilities to the host's utilities object.
    UserInterface(Host& host, Boss& utilities);
    ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    ActionManager& Actions() { return actions_; }
    DialogManager& Dialogs() const { return *dialogs_; }
    ShortcutManager& Shortcuts() const { return *shortcuts_; }
    // Closes the dialogs and lets go of the action components: every plug-in object it made.
    void Shutdown();

private:
    ActionManager actions_;
    ShortcutManager* shortcuts_ = nullptr;
    DialogManager* dialogs_ = nullptr;
};

}  // namespace sim
