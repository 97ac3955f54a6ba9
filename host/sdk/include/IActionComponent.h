/*
 * Declares the interface the host calls to enable a plug-in's actions and to perform them, and the
 * uncounted state list that gets filled in. Also declares a base that forwards identity and
 * counting to the boss.
 */
#pragma once
#include "CPMUnknown.h"
#include "HostIDs.h"

class IActiveContext;

// The host's list of action states handed to UpdateActionStates. Not counted.
class HOSTSDK_API IActionStateList {
public:
    virtual int32 Length() const = 0;
    virtual ActionID GetNthAction(int32 index) const = 0;
    virtual void SetNthActionEnabled(int32 index, bool16 enabled) = 0;

protected:
    // The destructor is protected, so callers cannot delete the host's list through this
    // interface.
    virtual ~IActionStateList() = default;
};

class HOSTSDK_API IActionComponent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kActionComponentIID;
    virtual void UpdateActionStates(IActiveContext* context, IActionStateList* states) = 0;
    virtual void DoAction(IActiveContext* context, ActionID action) = 0;
};

class HOSTSDK_API CActionComponent : public CPMUnknown<IActionComponent> {
public:
    explicit CActionComponent(IPMUnknown* boss) : CPMUnknown(boss) {}
    virtual ~CActionComponent() = default;
};
