#pragma once
// Utility 0x16103: the active selection and its interfaces.
#include "Boss.h"
#include "ISelectionUtils.h"
#include "StandInIDs.h"

namespace sim {

class SelectionUtilities final : public HostImpl<ISelectionUtils> {
public:
    explicit SelectionUtilities(Boss& boss);
    IPMUnknown* QueryActiveSelection() override;
    IPMUnknown* QuerySelectionInterface(PMIID interfaceID, IPMUnknown* selection) override;

private:
    BossRef selection_;
};

BossRef MakeSelectionUtilities();

}  // namespace sim
