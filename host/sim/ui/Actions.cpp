/*
 * Drives a plug-in's declared actions. ActionStateList is the list a component marks enabled or
 * disabled. ActionManager groups the declarations by component, asks each component for the states
 * of its actions and caches the results, and it performs an action only after refreshing them.
 * Components are created from their class on first use and kept.
 */
#include "ui/Actions.h"

#include "FaultInjection.h"
#include "Host.h"

namespace sim {

int32 ActionStateList::Length() const {
    if (hostsdk::HostCallFails("IActionStateList::Length")) return 0;
    return static_cast<int32>(entries_.size());
}

ActionID ActionStateList::GetNthAction(int32 index) const {
    if (hostsdk::HostCallFails("IActionStateList::GetNthAction")) return 0;
    // An out-of-range index gives action 0 rather than failing.
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return 0;
    return entries_[static_cast<size_t>(index)].action;
}

void ActionStateList::SetNthActionEnabled(int32 index, bool16 enabled) {
    if (hostsdk::HostCallFails("IActionStateList::SetNthActionEnabled")) return;
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
    entries_[static_cast<size_t>(index)].enabled = enabled;
}

IActionComponent* ActionManager::Component(ClassID componentClass) {
    auto it = components_.find(componentClass);
    if (it == components_.end()) {
        BossRef component(host_.Classes().Create(componentClass));
        // A failed creation is not cached, so the next call tries again.
        if (!component) return nullptr;
        it = components_.emplace(componentClass, std::move(component)).first;
    }
    return it->second->Find<IActionComponent>();
}

void ActionManager::UpdateActionStates() {
    if (!host_.PlugIn()) return;
    std::map<ClassID, std::vector<ActionStateList::Entry>> byComponent;
    for (const ActionDeclaration& action : host_.Resources().ui.actions) {
        // Each action starts enabled (1), and the component clears the ones it disables.
        byComponent[action.component].push_back({action.id, 1});
    }
    for (auto& [componentClass, entries] : byComponent) {
        IActionComponent* component = Component(componentClass);
        // The actions of a component that cannot be created keep their previously cached state,
        // which is false if it was never set.
        if (!component) continue;
        ActionStateList states(std::move(entries));
        component->UpdateActionStates(&host_.GetSession().Context(), &states);
        for (const auto& entry : states.Entries()) enabled_[entry.action] = entry.enabled != 0;
    }
}

bool ActionManager::IsEnabled(ActionID action) const {
    auto it = enabled_.find(action);
    // An action never reported by its component counts as disabled.
    return it != enabled_.end() && it->second;
}

ActionManager::Outcome ActionManager::Invoke(ActionID action) {
    if (!host_.PlugIn()) return Outcome::kUnknown;
    const ActionDeclaration* declaration = nullptr;
    for (const ActionDeclaration& candidate : host_.Resources().ui.actions) {
        // There is no break, so when two declarations share an ID, the last one is used.
        if (candidate.id == action) declaration = &candidate;
    }
    if (!declaration) return Outcome::kUnknown;
    // States are refreshed just before the check, so the decision uses the component's current
    // answer rather than the cache.
    UpdateActionStates();
    if (!IsEnabled(action)) return Outcome::kDisabled;
    IActionComponent* component = Component(declaration->component);
    if (!component) return Outcome::kUnknown;
    component->DoAction(&host_.GetSession().Context(), action);
    return Outcome::kDone;
}

}  // namespace sim
