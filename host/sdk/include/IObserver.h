#pragma once
#include "CPMUnknown.h"
#include "HostIDs.h"

class ISubject;

// Hears of the changes of the subjects it is attached to.
class HOSTSDK_API IObserver : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kObserverIID;
    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    virtual void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) = 0;
};

class HOSTSDK_API CObserver : public CPMUnknown<IObserver> {
public:
    explicit CObserver(IPMUnknown* boss) : CPMUnknown(boss) {}
    virtual ~CObserver() = default;
};

// The observer base of a dialog: follows every widget of the dialog's panel while the dialog
// is open. Confirming and cancelling are the host dialog's own, so Update adds nothing.
class HOSTSDK_API CDialogObserver : public CObserver {
public:
    explicit CDialogObserver(IPMUnknown* boss) : CObserver(boss) {}
    virtual ~CDialogObserver() = default;

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
};
