#pragma once
// The plug-in's actions as the host's menus offer them: before a menu shows, each action
// component sets the states of its actions; choosing an enabled entry runs the action.
#include <map>
#include <vector>

#include "Boss.h"
#include "IActionComponent.h"

namespace sim {

class Host;

// The list handed to UpdateActionStates, filled as the host shows the entries: all enabled.
class ActionStateList final : public IActionStateList {
public:
    struct Entry {
        ActionID action;
        bool16 enabled;
    };
    explicit ActionStateList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    int32 Length() const override;
    ActionID GetNthAction(int32 index) const override;
    void SetNthActionEnabled(int32 index, bool16 enabled) override;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class ActionManager {
public:
    explicit ActionManager(Host& host) : host_(host) {}

    enum class Outcome { kDone, kDisabled, kUnknown };
    // Updates the states, then runs the action when it is enabled, as choosing its menu entry.
    Outcome Invoke(ActionID action);
    // Asks every action component for the states of its actions.
    void UpdateActionStates();
    bool IsEnabled(ActionID action) const;
    // The component object of the plug-in class, made when first needed; null for an unknown
    // class.
    IActionComponent* Component(ClassID componentClass);
    // Lets go of the components.
    void Clear() { components_.clear(); }

private:
    Host& host_;
    std::map<ClassID, BossRef> components_;
    std::map<ActionID, bool> enabled_;
};

}  // namespace sim
