#pragma once
#include "IObserver.h"

// The settings dialog's observer; the host's dialog handling does the work.
class KAV5TOVDialogObserver final : public CDialogObserver {
public:
    explicit KAV5TOVDialogObserver(IPMUnknown* boss) : CDialogObserver(boss) {}
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;
};
