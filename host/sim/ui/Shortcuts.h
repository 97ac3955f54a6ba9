#pragma once
// The application's keyboard shortcuts (interface 0xd203 on its shortcut-data object) and the
// shortcut-text parser utility (0x1610b).
#include <mutex>
#include <string>
#include <vector>

#include "Boss.h"
#include "IShortcutManager.h"

namespace sim {

struct Shortcut {
    ActionID action;
    std::string context;
    VirtualKey key;
    int16 modifiers;
};

class ShortcutManager final : public HostImpl<IShortcutManager> {
public:
    explicit ShortcutManager(Boss& boss) : HostImpl(boss) {}
    bool16 IsShortcutDefined(ActionID action) override;
    ErrorCode AddShortcut(ActionID action, const PMString& context, const VirtualKey& key,
                          int16 modifiers) override;
    std::vector<Shortcut> Shortcuts() const;

private:
    // The shortcut signal is answered on whichever thread delivers it, without the plug-in's gate.
    mutable std::mutex mutex_;
    std::vector<Shortcut> shortcuts_;
};

class ShortcutUtils final : public HostImpl<IShortcutUtils> {
public:
    explicit ShortcutUtils(Boss& boss) : HostImpl(boss) {}
    // Modifiers "Cmd", "Shift", "Opt", "Ctrl" joined by '+' before one character key.
    void ParseShortcutString(const PMString& text, VirtualKey& key, int16& modifiers,
                             uint8& parsed) override;
};

// The shortcut as a person reads it, e.g. "Cmd+Shift+7".
std::string DescribeShortcut(const Shortcut& shortcut);

}  // namespace sim
