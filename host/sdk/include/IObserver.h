#pragma once
#include "CPMUnknown.h"
#include "HostIDs.h"

class ISubject;

class HOSTSDK_API IObserver : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kObserverIID;
    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    virtual void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) = 0;
};

class HOSTSDK_API CDialogObserver : public CPMUnknown<IObserver> {
public:
    explicit CDialogObserver(IPMUnknown* boss) : CPMUnknown(boss) {}
    virtual ~CDialogObserver() = default;
    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(ClassID, ISubject*, PMIID, void*) override {}
};
