/*
 * Provides the selection-utilities interface on its own utility object. The active selection is
 * one fixed selection object made at construction, and interface queries are forwarded to the
 * selection passed in. Fault injection can make either call fail.
 */
#include "SelectionUtilities.h"

#include "FaultInjection.h"

namespace sim {

SelectionUtilities::SelectionUtilities(Boss& boss)
    : HostImpl(boss), selection_(Boss::Create("selection", kSelectionBoss)) {}

IPMUnknown* SelectionUtilities::QueryActiveSelection() {
    if (hostsdk::HostCallFails("ISelectionUtils::QueryActiveSelection")) return nullptr;
    // Each call shares a new reference to the same selection object.
    return selection_.Share();
}

IPMUnknown* SelectionUtilities::QuerySelectionInterface(PMIID interfaceID, IPMUnknown* selection) {
    if (hostsdk::HostCallFails("ISelectionUtils::QuerySelectionInterface")) return nullptr;
    // A null selection gives null rather than a crash.
    return selection ? selection->QueryInterface(interfaceID) : nullptr;
}

BossRef MakeSelectionUtilities() {
    BossRef utility(Boss::Create("selection utility", kSelectionUtilsBoss));
    utility->Add<SelectionUtilities>(ISelectionUtils::kDefaultIID);
    return utility;
}

}  // namespace sim
